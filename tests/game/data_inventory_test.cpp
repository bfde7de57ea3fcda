/*
 * Checks the item inventory and the loadout: how each operation changes entries, money and worn
 * slots, which listeners hear of it and in what order, and whether the profile is saved. Catalog
 * records come from Item() and go into PlayerItemsManager, which changes the profile's PlayerItem
 * entries and, when something is worn or upgraded, its CharacterData. An entry can exist without
 * being owned, for example after one of several videos, and many expectations turn on that
 * difference. A new profile owns knife, hat0, skin0 and pet0 and has 500 money.
 */
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Config/GameConfig.h"
#include "Models/GameData.h"
#include "Models/PlayerData.h"
#include "Models/PlayerItemsManager.h"
#include "data_support.h"

using datatest::DataTest;
using datatest::Prefs;

namespace {

// Listens to every list the inventory can announce on, in one ordered log.
class Recorder {
 public:
  // Needs a profile that has been set up, because both the manager and the loadout are
  // dereferenced without a check.
  explicit Recorder(PlayerData& p) : p_(p) {
    PlayerItemsManager& m = *p.itemsManager();
    changed_ = m.itemChangedEvent.Add([this](PlayerData&, PlayerItem& e, ItemChangingType t) {
      // Indexed by the enum's number, so the names must stay in the order of ItemChangingType,
      // starting at 0.
      static const char* names[] = {"ADD", "USE", "REMOVE", "DELETE"};
      events.push_back(std::string(names[static_cast<int>(t)]) + " " + e.id);
    });
    upgrade_ = m.itemUpgradeEvent.Add([this](PlayerData&, PlayerItem& e) { events.push_back("UPGRADE " + e.id); });
    loadout_ = p.character->itemsChangedEvent.Add([this](CharacterData&) { events.push_back("LOADOUT"); });
    money_ = p.moneyChangedEvent.Add([this](PlayerData&, int v) { events.push_back("MONEY " + std::to_string(v)); });
  }
  // The listeners hold a pointer to this recorder, so they must be gone before it is. This also
  // lets one test use several recorders in turn on the same profile.
  ~Recorder() {
    p_.itemsManager()->itemChangedEvent.Remove(changed_);
    p_.itemsManager()->itemUpgradeEvent.Remove(upgrade_);
    p_.character->itemsChangedEvent.Remove(loadout_);
    p_.moneyChangedEvent.Remove(money_);
  }
  // A copy would remove the same ids a second time, while the listeners would go on writing to the
  // first object.
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;
  std::vector<std::string> events;

 private:
  // The profile must outlive the recorder, so do not call Relaunch while one is alive.
  PlayerData& p_;
  eng::ListenerId changed_, upgrade_, loadout_, money_;
};

// Looks the record up on every call. Pointers kept from before a Relaunch would belong to the old
// catalog.
const ItemData* Item(const char* id) { return GameConfig::gameData().GetItem(id); }
PlayerData& Profile() { return GameConfig::playerData(); }
PlayerItemsManager& Manager() { return *Profile().itemsManager(); }

using InventoryTest = DataTest;

struct AnnouncementCase {
  const char* row;
  // Setup and act are functions so that they run inside the loop, against the profile made for
  // their own row, and not while the table is being built.
  std::function<void()> setup;
  std::function<void()> act;
  std::vector<std::string> events;
  // Tells whether act wrote the profile. This is independent of events: UseItem on an entry
  // without a slot saves silently, and UpgradeItemStep announces without saving.
  bool saved;
};

TEST_F(InventoryTest, EveryOperationAnnouncesAndSavesAsTabled) {
  // The amounts follow from the catalog: hat1 costs 100, so 500 becomes MONEY 400. hat2 needs one
  // video, so a single CompleteViewAds grants it and puts it on. skin1 needs two, so its row
  // watches the first in setup. The first video for hat1 is not enough and gives ADD and UPGRADE
  // without USE.
  const AnnouncementCase cases[] = {
      {"AddItem, new entry", [] {}, [] { Manager().AddItem(Item("hat1"), true); }, {"ADD hat1"}, true},
      {"AddItem, existing entry", [] {}, [] { Manager().AddItem(Item("hat0"), false); }, {}, false},
      {"UnlockItem", [] {}, [] { Manager().UnlockItem("skin1"); }, {"ADD skin1"}, true},
      {"UnlockItem, unknown id", [] {}, [] { Manager().UnlockItem("nothing"); }, {}, false},
      {"UnlockGun", [] {}, [] { Manager().UnlockGun(); }, {"ADD gun"}, true},
      {"BuyItem", [] {}, [] { Manager().BuyItem(Item("hat1")); }, {"ADD hat1", "MONEY 400"}, true},
      {"BuyItem, too expensive", [] { Profile().money = 99; }, [] { Manager().BuyItem(Item("hat1")); }, {}, false},
      {"UseItem, slot filled",
       [] { Manager().UnlockItem("hat1"); },
       [] { Manager().UseItem(Item("hat1")); },
       {"LOADOUT", "USE hat1"},
       true},
      {"UseItem, entry exists, no slot",
       [] { Manager().UnlockItem("badge"); },
       [] { Manager().UseItem(Item("badge")); },
       {},
       true},
      {"UseItem, no entry", [] {}, [] { Manager().UseItem(Item("hat2")); }, {}, false},
      {"UpgradeItemLevel, raised",
       [] {},
       [] { Manager().UpgradeItemLevel(Item("knife")); },
       {"UPGRADE knife", "LOADOUT", "LOADOUT"},
       true},
      {"UpgradeItemLevel, refused",
       [] { Manager().GetItem("knife")->level = 3; },
       [] { Manager().UpgradeItemLevel(Item("knife")); },
       {},
       true},
      {"UpgradeItemStep, stepped",
       [] {},
       [] { Manager().UpgradeItemStep(Item("knife")); },
       {"UPGRADE knife", "LOADOUT", "LOADOUT"},
       false},
      {"UpgradeItemStep, refused",
       [] { Manager().GetItem("knife")->level = 3; },
       [] { Manager().UpgradeItemStep(Item("knife")); },
       {},
       false},
      {"CompleteViewAds, new upgrade item",
       [] {},
       [] { Manager().CompleteViewAds(Item("gun")); },
       {"ADD gun", "UPGRADE gun", "LOADOUT", "LOADOUT"},
       true},
      {"CompleteViewAds, owned upgrade item",
       [] {},
       [] { Manager().CompleteViewAds(Item("knife")); },
       {"UPGRADE knife", "LOADOUT", "LOADOUT"},
       true},
      {"CompleteViewAds, normal item, videos missing",
       [] {},
       [] { Manager().CompleteViewAds(Item("hat1")); },
       {"ADD hat1", "UPGRADE hat1"},
       true},
      {"CompleteViewAds, normal item, now owned",
       [] {},
       [] { Manager().CompleteViewAds(Item("hat2")); },
       {"ADD hat2", "LOADOUT", "USE hat2"},
       true},
      {"CompleteViewAds, normal item, last video of several",
       [] { Manager().CompleteViewAds(Item("skin1")); },
       [] { Manager().CompleteViewAds(Item("skin1")); },
       {"LOADOUT", "USE skin1"},
       true},
      {"CompleteViewAds, normal item already owned", [] {}, [] { Manager().CompleteViewAds(Item("hat0")); }, {}, true},
      {"RemoveItem",
       [] {
         // hat1 has to be worn first, so that taking it off changes the slot and brings hat0 back.
         Manager().UnlockItem("hat1");
         Manager().UseItem(Item("hat1"));
       },
       [] { Manager().RemoveItem(Item("hat1")); },
       {"REMOVE hat1", "LOADOUT", "USE hat0"},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    eng::Prefs::Install(eng::Store::InMemory());
    Relaunch();
    // Called for its effect: it creates and saves the default profile now, so that this first save
    // cannot be taken for one made by act.
    Profile();
    c.setup();
    // The marker goes in after setup. If it is still there at the end, act saved nothing.
    Prefs().SetString("PlayerData", "unsaved");
    // Created after setup so that the events of setup are not recorded.
    Recorder rec(Profile());
    c.act();
    EXPECT_EQ(rec.events, c.events);
    EXPECT_EQ(Prefs().GetString("PlayerData") != "unsaved", c.saved);
    if (c.saved) {
      EXPECT_EQ(Prefs().GetString("PlayerData"), Profile().ToJsonText()) << "the last save holds it all";
    }
  }
}

// The listeners read the stored text and not the live profile, so each line shows what a restart
// at that moment would find.
TEST_F(InventoryTest, BuyingSavesTheNewEntryBeforeTheMoneyIsTaken) {
  PlayerData& p = Profile();
  std::vector<std::string> storedAt;
  // The result is dereferenced unchecked below. That works because Profile() has already stored a
  // readable text.
  auto stored = [] { return PlayerData::FromText(Prefs().GetString("PlayerData")); };
  Manager().itemChangedEvent.Add([&](PlayerData&, PlayerItem&, ItemChangingType) {
    storedAt.push_back("add: money " + std::to_string(stored()->money));
  });
  // New entries go to the end of the list, so back() is the item just bought. hat2 costs 200,
  // which takes the stored money from 500 to 300.
  p.moneyChangedEvent.Add([&](PlayerData&, int) {
    const auto s = stored();
    storedAt.push_back("money: money " + std::to_string(s->money) + ", owns " + std::to_string(s->items.back().owned) +
                       " " + s->items.back().id);
  });
  Manager().BuyItem(Item("hat2"));
  // ADD is heard before its own save; the money listener finds both saves done.
  EXPECT_EQ(storedAt, (std::vector<std::string>{"add: money 500", "money: money 300, owns 1 hat2"}));
}

// Money equal to the price is enough: 100 - 100 leaves 0.
TEST_F(InventoryTest, BuyingNeedsEnoughMoneyAndNoEntryYet) {
  PlayerData& p = Profile();
  p.money = 100;
  Manager().BuyItem(Item("hat1"));  // costs exactly 100
  EXPECT_EQ(p.money, 0);
  EXPECT_TRUE(Manager().OwnedItem("hat1"));

  p.money = 1000;
  // This creates an entry that is not owned. BuyItem refuses any item that has an entry, so
  // neither the money nor the ownership changes below.
  Manager().CompleteViewAds(Item("skin1"));  // one video of two
  Manager().BuyItem(Item("skin1"));
  EXPECT_EQ(p.money, 1000) << "an entry with videos watched is finished by videos, not bought";
  EXPECT_FALSE(Manager().OwnedItem("skin1"));
  Manager().CompleteViewAds(Item("skin1"));
  EXPECT_TRUE(Manager().OwnedItem("skin1"));
  // The last video puts the item on as well as granting it, while buying only adds the entry.
  EXPECT_EQ(p.character->skin, "skin1");

  Manager().BuyItem(nullptr);
  EXPECT_EQ(p.money, 1000);
}

// upgradeNumber counts the videos towards the next level and goes back to 0 when videos raise the
// level. A level bought with money leaves it as it is.
TEST_F(InventoryTest, VideosAndMoneyRaiseUpgradeLevels) {
  PlayerItem& knife = *Manager().GetItem("knife");  // maxLevel 3, videos per level [2, 3, 4]
  Manager().CompleteViewAds(Item("knife"));
  EXPECT_EQ(knife.level, 0);
  EXPECT_EQ(knife.upgradeNumber, 1);
  EXPECT_EQ(knife.viewedVideoNumber, 1);

  // Money raises the level and keeps the video already counted.
  Manager().UpgradeItemLevel(Item("knife"));
  EXPECT_EQ(knife.level, 1);
  EXPECT_EQ(knife.upgradeNumber, 1);
  // Level 1 needs 3 videos. The one carried over and these two make 3, so the level becomes 2 and
  // the counter starts again at 0.
  Manager().CompleteViewAds(Item("knife"));
  Manager().CompleteViewAds(Item("knife"));
  EXPECT_EQ(knife.level, 2);
  EXPECT_EQ(knife.upgradeNumber, 0);

  // The screens stop at maxLevel - 1; one more level is still accepted below maxLevel.
  EXPECT_FALSE(knife.canUpgrade());
  EXPECT_TRUE(knife.UpgradeItemLevel(Item("knife")));
  EXPECT_EQ(knife.level, 3);
  // At level 3, equal to maxLevel, both money and videos are refused.
  EXPECT_FALSE(knife.UpgradeItemLevel(Item("knife")));
  EXPECT_FALSE(knife.UpgradeItemStep(Item("knife")));
  EXPECT_FALSE(knife.UpgradeItemLevel(Item("gun"))) << "another item's record is refused";
  EXPECT_FALSE(knife.UpgradeItemStep(nullptr));
}

// knife has maxLevel 3, so canUpgrade needs a level below 2. Level 5 checks that a value beyond
// the maximum is refused too, and hat0 that a normal item has no levels to gain.
TEST_F(InventoryTest, CanUpgradeOnlyBelowTheLastLevelOfAnUpgradeItem) {
  struct Case {
    const char* id;
    int level;
    bool can;
  };
  const Case cases[] = {
      {"knife", 0, true}, {"knife", 1, true}, {"knife", 2, false}, {"knife", 5, false}, {"hat0", 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " at " + std::to_string(c.level));
    PlayerItem entry = PlayerItem::Create(*Item(c.id));
    // The entry is a local one and not part of the profile, so setting its level saves and
    // announces nothing.
    entry.level = c.level;
    EXPECT_EQ(entry.canUpgrade(), c.can);
  }
  // The id names a real catalog item, but canUpgrade goes by the linked record and does not search
  // for the id.
  PlayerItem orphan;
  orphan.id = "knife";
  EXPECT_FALSE(orphan.canUpgrade()) << "no catalog record";
}

TEST_F(InventoryTest, AShortVideoTableNeverStrandsTheVideos) {
  auto data = GameData::FromText(R"({"items":[{"id":"axe","type":1,"maxLevel":3,"upgradeNumber":[2]}]})");
  PlayerItem axe = PlayerItem::Create(*data->GetItem("axe"));
  // The table [2] has a count for level 0 only, and level 1 would read index 1, past its end. The
  // step then counts as needing one video and logs that.
  axe.level = 1;
  eng::LogCapture log;
  EXPECT_TRUE(axe.UpgradeItemStep(data->GetItem("axe")));
  EXPECT_EQ(axe.level, 2);
  EXPECT_EQ(axe.upgradeNumber, 0);
  EXPECT_TRUE(log.Contains("Item axe has no video count for level 1; one video raises it"));
}

TEST_F(InventoryTest, RemovingPutsTheGroupsFirstDefaultBack) {
  PlayerData& p = Profile();
  Manager().UnlockItem("hat2");
  Manager().UseItem(Item("hat2"));
  ASSERT_EQ(p.character->hat, "hat2");
  Manager().RemoveItem(Item("hat2"));
  EXPECT_EQ(p.character->hat, "hat0");
  // The slot holds an id and a link to the entry, and both must move back together.
  EXPECT_EQ(p.character->hatData, Manager().GetItem("hat0"));
  EXPECT_TRUE(Manager().OwnedItem("hat2")) << "taking an item off keeps it";

  {
    Recorder rec(p);
    Manager().RemoveItem(Item("hat0"));  // the default itself goes straight back on
    EXPECT_EQ(rec.events, (std::vector<std::string>{"REMOVE hat0", "LOADOUT", "USE hat0"}));
  }
  {
    Recorder rec(p);
    Manager().UnlockItem("badge");
    // Drops the ADD from UnlockItem, so that the list shows just what the three removals announce.
    rec.events.clear();
    Manager().RemoveItem(Item("badge"));  // no group, no default to fall back to
    Manager().RemoveItem(Item("hat1"));   // no entry
    Manager().RemoveItem(nullptr);
    EXPECT_TRUE(rec.events.empty());
  }
}

// cap is a hat and the catalog has no default hat; red is a default, but of the skin group. With
// nothing of the same kind to put on, the removal is refused as a whole, so the slot is not left
// empty.
TEST_F(InventoryTest, RemovingDoesNothingWithoutADefaultOfThatKind) {
  UseCatalog(R"({"items":[{"id":"cap","group":"h"},{"id":"red","group":"s","defaultItem":true}],
    "itemsGroups":[{"id":"h","type":2},{"id":"s","type":3}]})");
  Relaunch();
  Manager().UnlockItem("cap");
  Manager().UseItem(Item("cap"));
  Recorder rec(Profile());
  Manager().RemoveItem(Item("cap"));
  EXPECT_TRUE(rec.events.empty());
  EXPECT_EQ(Profile().character->hat, "cap");
}

// The list comes in catalog order. gun and pet1 are not owned either, yet they stay out because of
// their groups.
TEST_F(InventoryTest, UnownedPoolSkipsWeaponsPetsOwnedAndOpeningItems) {
  auto ids = [] {
    std::vector<std::string> out;
    for (const ItemData* i : Manager().GetUnOwnItems()) out.push_back(i->id);
    return out;
  };
  EXPECT_EQ(ids(), (std::vector<std::string>{"hat1", "hat2", "skin1", "badge"}));
  Manager().CompleteViewAds(Item("hat1"));  // an entry that is not owned stays in the pool
  Manager().UnlockItem("skin1");
  // badge now has an entry that is not owned but is marked as openning, which is enough to take it
  // out of the pool.
  Manager().AddItem(Item("badge"), false)->openning = true;
  EXPECT_EQ(ids(), (std::vector<std::string>{"hat1", "hat2"}));
  Manager().UnlockItem("hat1");
  Manager().UnlockItem("hat2");
  EXPECT_TRUE(ids().empty());
  EXPECT_EQ(Manager().GetRandomUnOwnItem(), nullptr) << "nothing to draw from: no item, no crash";
}

// Drawing changes no ownership, so the pool keeps its four items and the result is not null. With
// even draws, the chance that a given item stays unseen in 200 tries is 0.75 to the power of 200,
// about 1 in 10 to the 25th.
TEST_F(InventoryTest, RandomUnownedItemsAreDrawnFromTheWholePool) {
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) seen.insert(Manager().GetRandomUnOwnItem()->id);
  EXPECT_EQ(seen, (std::set<std::string>{"hat1", "hat2", "skin1", "badge"}));
}

TEST_F(InventoryTest, LookupsAndOwnership) {
  Manager().CompleteViewAds(Item("hat1"));
  EXPECT_TRUE(Manager().AddedItem("hat1"));
  EXPECT_FALSE(Manager().OwnedItem("hat1"));
  EXPECT_FALSE(Manager().AddedItem("hat2"));
  EXPECT_FALSE(Manager().IsOpenningItem("hat1"));
  std::vector<std::string> owned;
  for (const PlayerItem* e : Manager().GetOwnItems()) owned.push_back(e->id);
  // hat1 has an entry from its first video but is not owned, so it is not listed.
  EXPECT_EQ(owned, (std::vector<std::string>{"knife", "hat0", "skin0", "pet0"}));

  // A manager without a profile answers lookups with null or empty lists. The last three calls
  // have no expectation of their own; they must simply return.
  PlayerItemsManager orphan(nullptr, {});
  EXPECT_EQ(orphan.GetItem("knife"), nullptr);
  EXPECT_EQ(orphan.AddItem(Item("hat1"), true), nullptr);
  EXPECT_TRUE(orphan.GetOwnItems().empty());
  EXPECT_TRUE(orphan.GetUnOwnItems().empty());
  orphan.CompleteViewAds(Item("hat1"));
  orphan.BuyItem(Item("hat1"));
  orphan.UseItem(Item("hat1"));
}

// The loadout holds plain pointers into p.items, so that container must keep its elements in place
// while it grows. One that moves its elements, as std::vector does when it reallocates, would
// leave the links dangling.
TEST_F(InventoryTest, LoadoutLinksSurviveAGrowingInventory) {
  PlayerData& p = Profile();
  PlayerItem* hat = p.character->hatData;
  PlayerItem* weapon = p.character->weaponData;
  // Many more entries than the list started with; the links must still be the entries.
  for (int i = 0; i < 500; ++i) {
    PlayerItem extra;
    extra.id = "extra" + std::to_string(i);
    p.items.push_back(extra);
  }
  Manager().UnlockItem("hat1");
  EXPECT_EQ(p.character->hatData, hat);
  EXPECT_EQ(hat, Manager().GetItem("hat0"));
  EXPECT_EQ(weapon->id, "knife");
  Manager().UpgradeItemLevel(Item("knife"));
  // The level was raised through the manager and is read through the link, so both must reach the
  // same object.
  EXPECT_EQ(p.character->weaponData->level, 1);
}

TEST_F(InventoryTest, LoadoutTextFormAndWornCheck) {
  const CharacterData& c = *Profile().character;
  EXPECT_EQ(c.ToString(), R"(CharacterData: {"hat":"hat0","pet":"pet0","skin":"skin0","weapon":"knife"})");
  EXPECT_TRUE(c.UsingItem("pet0"));
  EXPECT_FALSE(c.UsingItem("hat1"));
  CharacterData empty;
  EXPECT_FALSE(empty.UsingItem("")) << "an empty slot wears nothing";
  EXPECT_EQ(
      Manager().GetItem("hat0")->ToString(),
      R"(PlayerItem: {"id":"hat0","viewedVideoNumber":0,"level":0,"upgradeNumber":0,"owned":true,"openning":false})");
}

// Each refused entry lacks one thing: the pointer itself, the catalog record, the id, or a group
// that leads to a slot. A refusal returns false and tells no listener.
TEST_F(InventoryTest, LoadoutRefusesEntriesWithoutASlot) {
  CharacterData c = CharacterData::CreateDefault();
  int heard = 0;
  c.itemsChangedEvent.Add([&](CharacterData&) { ++heard; });
  PlayerItem noData;
  noData.id = "hat1";
  PlayerItem noId = PlayerItem::Create(*Item("hat1"));
  // Create fills in the id from the record, so it has to be cleared afterwards.
  noId.id.clear();
  PlayerItem noGroup = PlayerItem::Create(*Item("badge"));
  EXPECT_FALSE(c.UseItem(nullptr));
  EXPECT_FALSE(c.UseItem(&noData));
  EXPECT_FALSE(c.UseItem(&noId));
  EXPECT_FALSE(c.UseItem(&noGroup));
  EXPECT_EQ(heard, 0);
  PlayerItem pet = PlayerItem::Create(*Item("pet1"));
  EXPECT_TRUE(c.UseItem(&pet));
  EXPECT_EQ(c.pet, "pet1");
  // The loadout keeps the address it was given and makes no copy, so an entry must stay alive for
  // as long as its slot is used.
  EXPECT_EQ(c.petData, &pet);
  EXPECT_EQ(heard, 1);
}

}  // namespace
