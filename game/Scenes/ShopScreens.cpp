/*
 * Builds the shop and the weapon upgrade screen and connects them to the level's switcher. The
 * cards, tabs and lists are first registered as templates; each screen then places a sample of
 * what its list repeats, so registration has to come before either screen is built. Both screens
 * share one frame, a top bar and a bottom panel, over a clear backdrop. Inside cards, widgets are
 * placed by fractions of the parent, so they follow the size a layout gives the card, while the
 * frame around them uses fixed units.
 */
#include "Scenes/ShopScreens.h"

#include "Level/CharacterViewer.h"
#include "Level/UiManager.h"
#include "Scenes/ScreenKit.h"
#include "Scenes/TapNotes.h"
#include "UI/GamePlayUIControl.h"
#include "UI/PlayerItems/CharacterPreview.h"
#include "UI/PlayerItems/ItemControl.h"
#include "UI/PlayerItems/ItemsGroupControl.h"
#include "UI/PlayerItems/ItemsGroupsListControl.h"
#include "UI/PlayerItems/ItemsListControl.h"
#include "UI/PlayerItems/PlayerItemsControl.h"
#include "UI/StartGame/StartGameControl.h"
#include "UI/TapNote.h"
#include "UI/UpgradeItems/UpgradeItemControl.h"
#include "UI/UpgradeItems/UpgradeItemsControl.h"
#include "UI/UpgradeItems/UpgradeItemsListControl.h"
#include "Utilities/UI/CanSelectUI.h"
#include "Utilities/UI/SampleTemplate.h"
#include "engine/render/Sprite.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace game {
namespace {

using eng::Transform;
using eng::Vec2;
using eng::World;

// Registration and Sample must use the same path. The shop card has no constant here because its
// path belongs to ItemsListControl.
constexpr const char* kTabTemplate = "UI/Shop/Group tab";
constexpr const char* kListTemplate = "UI/Shop/Items list";
constexpr const char* kWeaponCardTemplate = "UI/Upgrade/Item card";

// The menu's panel fills the lower part of the screen; above it, under the
// top bar, the impostor stands in the clear (see CharacterPreview).
constexpr float kPanelHeight = 780;
constexpr float kTopBarHeight = 130;
const eng::Color kPanelColor = eng::Color::Rgb(20, 24, 44);
const eng::Color kVideo = eng::Color::Rgb(150, 80, 220);
// The ad banner's height at the bottom of the screen, with a little air.
constexpr float kBannerClear = 112;

// Pictures of many cards are copied, not drawn as triangles (see Image).
eng::Image& Copied(eng::Image& image) {
  image.copyWhenUpright = true;
  return image;
}

// Fills the fraction `min`..`max` of the parent's rectangle.
void Span(eng::Component& c, Vec2 min, Vec2 max) { kit::Rect(c).Place(min, max, kit::kCentre, {}, {}); }

// The size of 10 by 10 given to the kit is only a placeholder: Span replaces it with the fractions
// `min`..`max` of the parent. The icon is placed a second time to pivot on its left edge, 10 units
// inside the button; pivoting on its centre at offset 0, half of its 34 units would stick out.
eng::Button& CardButton(World& world, const char* name, Transform& parent, const char* label, eng::Color color,
                        Vec2 min, Vec2 max, const char* icon = nullptr) {
  eng::Button& b = kit::Button(world, name, parent, label, color, kit::kCentre, {}, {10, 10}, 26, 16);
  Span(b, min, max);
  if (icon) {
    eng::Image& i = Copied(kit::Icon(world, "Icon", b.transform(), icon, kit::kLeft, {}, {34, 34}));
    kit::Place(i, kit::kLeft, kit::kLeft, {10, 0}, {34, 34});
  }
  return b;
}

// --- templates -----------------------------------------------------------------

eng::GameObject& GroupTab(World& w) {
  eng::GameObject& o = w.CreateObject("Tab");
  o.AddComponent<eng::RectTransform>(kit::kCentre, kit::kCentre, kit::kCentre, Vec2{}, Vec2{200, 96});
  // The same sprite as unselectedImage below, so a new tab starts out looking unselected.
  auto& back = Copied(o.AddComponent<eng::Image>(eng::Sprites::Load("UI/Shop/tab")));
  auto& button = o.AddComponent<eng::Button>();
  button.targetGraphic = eng::Ref<eng::Graphic>(back);
  auto& size = o.AddComponent<eng::LayoutElement>();
  size.preferredWidth = 200;
  size.preferredHeight = 96;
  auto& tab = o.AddComponent<ItemsGroupControl>();
  tab.background = eng::Ref<eng::Image>(back);
  tab.selectedImage = eng::Sprites::Load("UI/Shop/tab selected");
  tab.unselectedImage = eng::Sprites::Load("UI/Shop/tab");
  eng::Image& avatar = Copied(kit::Icon(w, "avatar", o.transform(), "", kit::kCentre, {}, {78, 78}));
  tab.avatar = eng::Ref<eng::Image>(avatar);
  return o;
}

// A card grid: the list's own rectangle is the viewport it scrolls in; the
// cards sit in a grid that grows downward with them.
eng::GameObject& ItemsList(World& w) {
  eng::GameObject& o = w.CreateObject("Items");
  o.AddComponent<eng::RectTransform>().Stretch();
  o.AddComponent<eng::RectMask2D>();
  o.AddComponent<eng::Image>(kit::kClear);  // catches drags between cards
  eng::RectTransform& content = eng::ui::CreateRect(w, "itemContainer", o.transform());
  // Anchored along the viewport's top edge with the pivot on that edge, so added height extends
  // downward and the first row stays at the top. The height of 100 only lasts until the fitter
  // sets it.
  content.Place({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100});
  auto& grid = content.gameObject().AddComponent<eng::GridLayoutGroup>();
  grid.padding = {14, 14, 14, 14};
  grid.spacing = {14, 14};
  // With the columns fixed at three, more cards add rows, never width, which suits a list that
  // scrolls only vertically.
  grid.constraint = eng::GridLayoutGroup::Constraint::FixedColumnCount;
  grid.constraintCount = 3;
  grid.childAlignment = eng::TextAnchor::UpperCenter;
  // The width stays with the anchors, while the height follows what the grid needs; the scroll
  // range comes from that height, so without the fitter the lower rows could not be reached.
  content.gameObject().AddComponent<eng::ContentSizeFitter>(eng::ContentSizeFitter::FitMode::Unconstrained,
                                                            eng::ContentSizeFitter::FitMode::PreferredSize);
  auto& scroll = o.AddComponent<eng::ScrollRect>();
  scroll.content = eng::Ref<eng::RectTransform>(content);
  scroll.vertical = true;
  scroll.horizontal = false;
  auto& list = o.AddComponent<ItemsListControl>();
  list.itemContainer = eng::Ref<Transform>(content.transform());
  return o;
}

// One shop card: the picture above, and below it either the purchase panel
// (buy for money, or watch videos) or the owned panel (use, or remove).
eng::GameObject& ItemPanel(World& w) {
  eng::GameObject& o = w.CreateObject("Item panel");
  o.AddComponent<eng::RectTransform>(kit::kCentre, kit::kCentre, kit::kCentre, Vec2{}, Vec2{200, 260});
  Copied(o.AddComponent<eng::Image>(eng::Sprites::Load("UI/frame1")));
  auto& card = o.AddComponent<ItemControl>();
  eng::Image& picture = Copied(kit::Icon(w, "itemImage", o.transform(), "", kit::kCentre, {}, {10, 10}));
  Span(picture, {0.12f, 0.5f}, {0.88f, 0.95f});
  card.itemImage = eng::Ref<eng::Image>(picture);

  // Purchase and Owned cover the same part of the card, so only one of them can be shown at a
  // time. On a card of 200 by 260 that part is 172 wide and 117 high; the two purchase buttons
  // take about 55 each with a gap of 7.
  eng::RectTransform& purchase = eng::ui::CreateRect(w, "Purchase", o.transform());
  Span(purchase, {0.07f, 0.03f}, {0.93f, 0.48f});
  card.buyButton = eng::Ref<eng::Button>(
      CardButton(w, "buyButton", purchase.transform(), "0", kit::kGreen, {0, 0.53f}, {1, 1}, "UI/Coin"));
  card.viewVideoButton = eng::Ref<eng::Button>(
      CardButton(w, "viewVideoButton", purchase.transform(), "0", kVideo, {0, 0}, {1, 0.47f}, "UI/Icon/video"));

  eng::RectTransform& owned = eng::ui::CreateRect(w, "Owned", o.transform());
  Span(owned, {0.07f, 0.03f}, {0.93f, 0.48f});
  // The use and remove buttons also share one spot, so they too are alternatives and must not be
  // visible together.
  card.useButton =
      eng::Ref<eng::Button>(CardButton(w, "useButton", owned.transform(), "USE", kit::kBlue, {0, 0.2f}, {1, 0.8f}));
  card.removeButton = eng::Ref<eng::Button>(
      CardButton(w, "removeButton", owned.transform(), "REMOVE", kit::kUpgrade, {0, 0.2f}, {1, 0.8f}));
  return o;
}

// One weapon card: the picture of its level over the video bar, then the
// money and video buttons; the upper part is the tappable area.
eng::GameObject& WeaponCard(World& w) {
  eng::GameObject& o = w.CreateObject("Weapon card");
  o.AddComponent<eng::RectTransform>(kit::kCentre, kit::kCentre, kit::kCentre, Vec2{}, Vec2{300, 500});
  auto& size = o.AddComponent<eng::LayoutElement>();
  // Only a width is asked for. The row in BuildUpgrades controls its children's height and
  // stretches them to its own, so the 500 above does not last there.
  size.preferredWidth = 300;
  auto& card = o.AddComponent<UpgradeItemControl>();
  eng::Image& frame = Copied(kit::Icon(w, "selectedImage", o.transform(), "UI/frame1", kit::kCentre, {}, {10, 10}));
  // An icon normally keeps its picture's proportions; the frame has to reach all four edges of the
  // card whatever its shape.
  frame.preserveAspect = false;
  Span(frame, {0, 0}, {1, 1});
  card.selectedImage = eng::Ref<eng::Image>(frame);

  // An invisible image that exists to receive taps. It starts at 0.36 of the card's height and the
  // buy button ends at 0.33, so pressing a purchase button does not also select the weapon.
  eng::Image& area = eng::ui::CreateImage(w, "itemSelector", o.transform(), kit::kClear);
  Span(area, {0, 0.36f}, {1, 1});
  card.itemSelector = eng::Ref<CanSelectUI>(area.gameObject().AddComponent<CanSelectUI>());
  eng::Image& picture = Copied(kit::Icon(w, "itemImage", o.transform(), "", kit::kCentre, {}, {10, 10}));
  Span(picture, {0.04f, 0.46f}, {0.62f, 0.96f});
  card.itemImage = eng::Ref<eng::Image>(picture);
  // In the corner, what the next level gives: its look.
  eng::Image& next = kit::Panel(w, "NextLevel", o.transform(), kit::kBar, 14);
  // This corner is drawn over itemSelector. The panel and its caption let presses through, or a
  // tap here would not select the weapon.
  next.raycastTarget = false;
  Span(next, {0.62f, 0.68f}, {0.96f, 0.95f});
  eng::Text& nextCaption = kit::Label(w, "Caption", next.transform(), "NEXT", 22, kit::kAccent);
  nextCaption.raycastTarget = false;
  Span(nextCaption, {0, 0.72f}, {1, 1});
  eng::Image& nextPicture = Copied(kit::Icon(w, "nextLevelImage", next.transform(), "", kit::kCentre, {}, {10, 10}));
  Span(nextPicture, {0.06f, 0.04f}, {0.94f, 0.72f});
  // Refers to the whole corner, so switching this object off hides the caption and the picture
  // with it.
  card.nextLevel = eng::Ref<eng::GameObject>(next.gameObject());
  card.nextLevelImage = eng::Ref<eng::Image>(nextPicture);

  // Display only: it is not interactable, so the player cannot drag the progress. Its fill has the
  // colour of the video button.
  eng::Slider& bar = eng::ui::CreateSlider(w, "upgradeSlider", o.transform(), kit::kBar, kVideo);
  bar.interactable = false;
  Span(bar, {0.08f, 0.37f}, {0.92f, 0.42f});
  card.upgradeSlider = eng::Ref<eng::Slider>(bar);
  card.buyButton = eng::Ref<eng::Button>(
      CardButton(w, "buyButton", o.transform(), "0", kit::kGreen, {0.07f, 0.19f}, {0.93f, 0.33f}, "UI/Coin"));
  card.viewVideoButton = eng::Ref<eng::Button>(
      CardButton(w, "viewVideoButton", o.transform(), "0", kVideo, {0.07f, 0.03f}, {0.93f, 0.17f}, "UI/Icon/video"));
  return o;
}

// Has to run before Sample is used, since the samples are instantiated from these paths.
void RegisterShopTemplates(World& world) {
  kit::KeepTemplate(world, kTabTemplate, GroupTab);
  kit::KeepTemplate(world, kListTemplate, ItemsList);
  kit::KeepTemplate(world, ItemsListControl::kItemTemplate, ItemPanel);
  kit::KeepTemplate(world, kWeaponCardTemplate, WeaponCard);
}

// A sample a list clones its entries from: a copy of `path` that remembers it.
eng::GameObject& Sample(World& world, const char* path, Transform& parent) {
  // The new object is dereferenced at once, so `path` must already be registered in this world.
  eng::GameObject& o = *world.Instantiate(path, &parent);
  o.AddComponent<SampleTemplate>().path = path;
  return o;
}

// --- screens -------------------------------------------------------------------

struct Frame {
  // Plain pointers to widgets that the world's objects own. They serve only while a screen is
  // being built; the screen controls keep Refs instead.
  eng::Button* back;
  eng::Text* money;
  Transform* panel;
};

// The bar on top (back, title, money) and the panel below, leaving the
// impostor's window between them.
Frame MenuFrame(World& world, Transform& screen, const char* title) {
  // Across the 720 units of the bar, the back button covers 15 to 165, the title 225 to 475 and
  // the wallet 505 to 705. Widening one of them means checking its neighbour.
  eng::Image& bar = kit::Panel(world, "TopBar", screen, kit::kHudPanel, 0);
  kit::Place(bar, kit::kTop, kit::kTop, {}, {720, kTopBarHeight});
  eng::Button& back =
      kit::Button(world, "backButton", bar.transform(), "BACK", kit::kDanger, kit::kLeft, {90, 0}, {150, 84});
  kit::Label(world, "Title", bar.transform(), title, 44, kit::kAccent, kit::kCentre, {-10, 0}, {250, 80});
  eng::Image& wallet = kit::Card(world, "Wallet", bar.transform(), kit::kBar, kit::kRight, {-115, 0}, {200, 70}, 35);
  kit::Icon(world, "Coin", wallet.transform(), "UI/Coin", kit::kLeft, {34, 0}, {50, 50});
  eng::Text& money =
      kit::Label(world, "moneyText", wallet.transform(), "0", 36, kit::kGold, eng::TextAnchor::MiddleRight);
  // Held by its right edge and aligned right, so a longer amount grows leftward, toward the coin,
  // and does not leave the wallet.
  kit::Place(money, kit::kRight, kit::kRight, {-16, 0}, {130, 60});
  eng::Image& panel = kit::Panel(world, "Panel", screen, kPanelColor, 0);
  kit::Place(panel, kit::kBottom, kit::kBottom, {}, {720, kPanelHeight});
  return {&back, &money, &panel.transform()};
}

PlayerItemsControl& BuildShop(World& world, Transform& canvas) {
  // The clear backdrop keeps the impostor visible between the bar and the panel.
  auto& shop = kit::ScreenFor<PlayerItemsControl>(world, "PlayerItems", canvas, kit::kClear);
  shop.gameObject().AddComponent<CharacterPreview>();
  shop.characterViewer = eng::Ref<CharacterViewer>(shop.gameObject().AddComponent<CharacterViewer>());
  const Frame frame = MenuFrame(world, shop.transform(), "SHOP");
  shop.backButton = eng::Ref<eng::Button>(*frame.back);
  shop.moneyText = eng::Ref<eng::Text>(*frame.money);

  eng::RectTransform& groups = eng::ui::CreateRect(world, "ItemsGroups", *frame.panel);
  groups.Stretch();
  groups.gameObject().AddComponent<ItemsGroupsListControl>();
  // The tabs reach from 15 to 125 units below the panel's top, and the lists start at 136. A
  // taller tab row needs a larger top inset there.
  eng::RectTransform& tabs = kit::Group(world, "Tabs", groups.transform(), kit::kTop, {0, -70}, {700, 110});
  kit::Row(tabs.gameObject(), 18);
  Sample(world, kTabTemplate, tabs.transform());
  eng::RectTransform& lists = eng::ui::CreateRect(world, "Lists", groups.transform());
  // The grid ends above the ad banner: no card's button lies under it.
  lists.Stretch(10, 10, kBannerClear, 136);
  Sample(world, kListTemplate, lists.transform());
  // The bar is 130 high, so an offset of 190 puts the note 60 below it, in the impostor's window.
  AddTapNote(world, shop.transform(), kit::kTop, {0, -190});
  return shop;
}

// Unlike the shop, this screen has no tabs and no scrolling: its cards must fit in one row.
UpgradeItemsControl& BuildUpgrades(World& world, Transform& canvas) {
  auto& screen = kit::ScreenFor<UpgradeItemsControl>(world, "UpgradeItems", canvas, kit::kClear);
  screen.gameObject().AddComponent<CharacterPreview>();
  const Frame frame = MenuFrame(world, screen.transform(), "UPGRADE");
  screen.backButton = eng::Ref<eng::Button>(*frame.back);
  screen.money = eng::Ref<eng::Text>(*frame.money);

  eng::RectTransform& row = eng::ui::CreateRect(world, "UpgradeItemsList", *frame.panel);
  // The bottom inset is 112 for the banner plus 50 for the hint. With 60 kept free on top, 558 of
  // the panel's 780 units are left for the row.
  row.Stretch(0, 0, kBannerClear + 50, 60);
  auto& layout = row.gameObject().AddComponent<eng::HorizontalLayoutGroup>();
  layout.padding = {24, 24, 10, 10};
  // Two cards of 300 and one gap of 24 take 624 of the 672 units between the side paddings; a
  // third would not fit at that width.
  layout.spacing = 24;
  layout.childControlWidth = true;
  layout.childControlHeight = true;
  layout.childForceExpandWidth = false;
  layout.childForceExpandHeight = true;
  layout.childAlignment = eng::TextAnchor::MiddleCenter;
  row.gameObject().AddComponent<UpgradeItemsListControl>();
  Sample(world, kWeaponCardTemplate, row.transform());
  // Centred 137 above the panel's bottom and 50 high, the hint covers 112 to 162, exactly the
  // strip between the banner and the cards.
  kit::Label(world, "Hint", *frame.panel, "Tap a weapon to hold it", 28, kit::kInk, kit::kBottom,
             {0, kBannerClear + 25}, {600, 50});
  AddTapNote(world, screen.transform(), kit::kTop, {0, -190});
  return screen;
}

}  // namespace

// The switcher's startGameCtrl has to be set before this call; otherwise the SHOP button is
// silently left without its action. Each call adds another listener to that button.
void BuildShopScreens(World& world, Transform& canvas, GamePlayUIControl& switcher) {
  RegisterShopTemplates(world);
  switcher.playerItemsCtrl = eng::Ref<eng::Component>(BuildShop(world, canvas));
  switcher.upgradeItemsCtrl = eng::Ref<eng::Component>(BuildUpgrades(world, canvas));
  // The start screen's SHOP button leads here through the level's switcher.
  if (switcher.startGameCtrl && switcher.startGameCtrl->changeCharacterItemsButton)
    switcher.startGameCtrl->changeCharacterItemsButton->onClick.Add([] {
      // The manager is looked up at the press, not captured while building, so the button uses
      // whichever instance exists then and does nothing if there is none.
      if (UiManager::instance) UiManager::instance->ShowPlayerItem();
    });
}

}  // namespace game
