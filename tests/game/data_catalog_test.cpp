/*
 * Checks how catalog JSON becomes linked records of items, groups and skills, and which loadout
 * and defaults come out of it. Small catalogs written in the tests go straight through
 * GameData::FromText, while the others are read through GameConfig::gameData(), which keeps its
 * first result. Resources must therefore be overridden, or the content root set, before that first
 * read, and Relaunch is needed to read again within one test. The last test applies the same
 * lookups to the shipped catalog and checks the rules its data has to keep.
 */
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "Config/GameConfig.h"
#include "Models/GameData.h"
#include "Models/PlayerData.h"
#include "data_support.h"

using datatest::DataTest;
using datatest::Fixture;

namespace {
using CatalogTest = DataTest;

// Reduces items to their ids, so one comparison checks both which items are in a list and their
// order.
std::vector<std::string> Ids(const std::vector<const ItemData*>& items) {
  std::vector<std::string> ids;
  for (const ItemData* i : items) ids.push_back(i->id);
  return ids;
}

// A group holds pointers to its items and each item points back to its group. Addresses are
// compared, so an equal copy of the group would not pass.
TEST_F(CatalogTest, GroupsAndItemsLinkBothWays) {
  const GameData& g = GameConfig::gameData();
  EXPECT_EQ(g.version, 3);
  ASSERT_EQ(g.itemsGroups.size(), 4u);
  EXPECT_EQ(Ids(g.itemsGroups[0].items), (std::vector<std::string>{"knife", "gun"}));
  EXPECT_EQ(Ids(g.itemsGroups[1].items), (std::vector<std::string>{"hat0", "hat1", "hat2"}));
  EXPECT_EQ(g.GetItem("hat2")->groupData, &g.itemsGroups[1]);
  EXPECT_EQ(g.GetItem("hat2")->groupType(), ItemsGroupType::HAT);
  EXPECT_EQ(g.GetItem("knife")->type, ItemType::UPGRADE);
  EXPECT_EQ(g.GetItem("knife")->upgradeNumber, (std::vector<int>{2, 3, 4}));

  // An item naming a group that does not exist has no group and no slot.
  const ItemData* badge = g.GetItem("badge");
  EXPECT_EQ(badge->groupData, nullptr);
  EXPECT_EQ(badge->groupType(), ItemsGroupType::NONE);
  EXPECT_EQ(Ids(g.defaultItems()), (std::vector<std::string>{"knife", "hat0", "skin0", "pet0"}));
  EXPECT_EQ(g.GetSkill("clear")->name, "Clear");
}

// Groups link the other way round from item lookups, where the first match wins: here both items
// name "x" and end up in the second group, whose type 3 is SKIN.
TEST_F(CatalogTest, ALaterGroupWithTheSameIdTakesTheItemsOver) {
  auto g = GameData::FromText(R"({"items":[{"id":"a","group":"x"},{"id":"b","group":"x"}],
    "itemsGroups":[{"id":"x","type":2},{"id":"x","type":3}]})");
  EXPECT_EQ(g->GetItem("a")->groupData, &g->itemsGroups[1]);
  EXPECT_EQ(g->GetItem("b")->groupType(), ItemsGroupType::SKIN);
  EXPECT_EQ(Ids(g->itemsGroups[1].items), (std::vector<std::string>{"a", "b"}));
}

TEST_F(CatalogTest, LookupsTakeTheFirstExactMatch) {
  auto g = GameData::FromText(R"({"items":[{"id":"hat1","name":"first"},{"id":"hat1","name":"second"},
    {"id":"Hat2","name":"upper"}]})");
  // Duplicate ids are allowed in the catalog; the later "hat1" stays in it but this lookup does
  // not reach it.
  EXPECT_EQ(g->GetItem("hat1")->name, "first");
  // The stored id is "Hat2", so the lookup is case-sensitive.
  EXPECT_EQ(g->GetItem("hat2"), nullptr);
  EXPECT_EQ(g->GetItem(""), nullptr);
  EXPECT_EQ(g->GetSkill("clear"), nullptr) << "a catalog without skills";
}

// One catalog with the ids its default loadout must hold; `defaults` is the number of items marked
// as default, whether or not they fill a slot.
struct LoadoutCase {
  const char* what;
  const char* catalog;
  const char* hat;
  const char* pet;
  const char* skin;
  const char* weapon;
  std::size_t defaults;
};

// A piece of JSON without its outer braces, so each case can add its own items after it. Types 1
// to 4 are the weapon, hat, skin and pet slots.
constexpr const char* kGroups =
    R"("itemsGroups":[{"id":"w","type":1},{"id":"h","type":2},{"id":"s","type":3},{"id":"p","type":4}])";

TEST_F(CatalogTest, DefaultLoadoutComesFromTheDefaultItems) {
  const std::string g = kGroups;
  // The cases below keep only c_str() pointers into these strings, so the array has to outlive
  // them.
  const std::string cases_[] = {
      "{" + g + R"(,"items":[{"id":"sword","group":"w","defaultItem":true},{"id":"cap","group":"h","defaultItem":true},
        {"id":"cap2","group":"h","defaultItem":true},{"id":"red","group":"s","defaultItem":true},
        {"id":"cat","group":"p","defaultItem":true}]})",
      "{" + g + R"(,"items":[{"id":"cap","group":"h","defaultItem":true},{"id":"sword","group":"w","defaultItem":true},
        {"id":"red","group":"s"}]})",
      "{" + g + R"(,"items":[{"id":"cap","group":"h"}]})",
      "{" + g + R"(,"items":[]})",
      R"({"items":[{"id":"loose","group":"h","defaultItem":true}]})",
      "{" + g +
          R"(,"items":[{"id":"loose","group":"nowhere","defaultItem":true},{"id":"cap","group":"h","defaultItem":true}]})",
  };
  // The built-in loadout is kept only while no item is marked as default. One such item is enough
  // to drop it, even when that item has no group: "loose" alone gives a count of 1 and four empty
  // slots. In the first case cap and cap2 both claim the hat slot; cap comes first and takes it,
  // yet both count towards the 5.
  const LoadoutCase cases[] = {
      {"one default per slot, first one wins", cases_[0].c_str(), "cap", "cat", "red", "sword", 5},
      {"no default pet or skin leaves those slots empty", cases_[1].c_str(), "cap", "", "", "sword", 2},
      {"no default items keeps the built-in loadout", cases_[2].c_str(), "hat0", "pet0", "skin0", "knife", 0},
      {"no items keeps the built-in loadout", cases_[3].c_str(), "hat0", "pet0", "skin0", "knife", 0},
      {"defaults without groups fill no slot", cases_[4].c_str(), "", "", "", "", 1},
      {"an ungrouped default is skipped", cases_[5].c_str(), "cap", "", "", "", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto data = GameData::FromText(c.catalog);
    EXPECT_EQ(data->defaultCharacter.hat, c.hat);
    EXPECT_EQ(data->defaultCharacter.pet, c.pet);
    EXPECT_EQ(data->defaultCharacter.skin, c.skin);
    EXPECT_EQ(data->defaultCharacter.weapon, c.weapon);
    EXPECT_EQ(data->defaultItems().size(), c.defaults);
    // Loading fills in the ids only; the pointer to the hat's item stays null even when the id
    // names an item in the catalog.
    EXPECT_EQ(data->defaultCharacter.hatData, nullptr);
  }
}

TEST_F(CatalogTest, AMissingOrBrokenCatalogGivesAnEmptyOneAndSaysSo) {
  // These fail at different stages: no resource, no text, cut-off JSON, valid JSON that is not an
  // object, and an object without items. All of them must end in the same empty catalog and a
  // single error line.
  const std::optional<std::string> texts[] = {std::nullopt, "", "{\"items\":[", "[]", "\"catalog\"", "{}"};
  for (const auto& text : texts) {
    SCOPED_TRACE(text.value_or("<missing>"));
    UseCatalog(text);
    // Drops the catalog kept from the previous text. The capture is opened after this, so the one
    // line counted comes from the read below.
    Relaunch();
    eng::LogCapture log;
    const GameData& g = GameConfig::gameData();
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, eng::LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text.rfind("The catalog \"GameData/GameData\" ", 0), 0u) << log.Lines()[0].text;
    EXPECT_TRUE(g.items.empty());
    EXPECT_TRUE(g.itemsGroups.empty());
    EXPECT_TRUE(g.skills.empty());
    EXPECT_TRUE(g.defaultItems().empty());
    // With nothing read from the text, these numbers are the ones built into the record.
    EXPECT_EQ(g.unlockWeaponUpgratingLevel, 9);
    EXPECT_EQ(g.unlockSkillUpgratingLevel, 19);
    EXPECT_EQ(g.startGameMoney, 100);
    EXPECT_EQ(g.defaultCharacter.hat, "hat0");
    EXPECT_EQ(g.defaultCharacter.weapon, "knife");

    // The game still starts: a profile with money and nothing else.
    const PlayerData& p = GameConfig::playerData();
    // The new profile holds 500 although startGameMoney reads 100, so the two numbers must not be
    // taken for one another.
    EXPECT_EQ(p.money, 500);
    EXPECT_TRUE(p.items.empty());
    EXPECT_FALSE(p.unlockingItem.has_value());
  }
}

TEST_F(CatalogTest, MissingNumbersKeepTheirDefaultsAndUnknownKeysAreIgnored) {
  auto g = GameData::FromText(R"({"unlockSkillUpgratingLevel":4,"shopTitle":"x","items":[{"id":"a","price":5}]})");
  EXPECT_EQ(g->unlockWeaponUpgratingLevel, 9);
  EXPECT_EQ(g->unlockSkillUpgratingLevel, 4);
  EXPECT_EQ(g->startGameMoney, 100);
  // "price" is not a key the item knows, so its 5 is dropped and the cost stays 0.
  EXPECT_EQ(g->GetItem("a")->cost, 0);
}

TEST_F(CatalogTest, TextFormsAreTaggedJsonInFieldOrder) {
  const GameData& g = GameConfig::gameData();
  // The type prints as its number, so UPGRADE shows as 1. The exact text pins the field order as
  // well as the values.
  EXPECT_EQ(g.GetItem("gun")->ToString(),
            R"(ItemData: {"id":"gun","name":"Gun","description":"gun","group":"weapon","type":1,"cost":0,)"
            R"("viewVideoNumber":0,"defaultItem":false,"defaultLevel":0,"maxLevel":3,"upgradeMoney":[150,250,350],)"
            R"("upgradeNumber":[1,2,3]})");
  EXPECT_EQ(g.itemsGroups[2].ToString(), R"(ItemsGroup: {"id":"skin","name":"Skin","description":"skins","type":3})");
  const std::string text = g.ToString();
  EXPECT_EQ(text.rfind("GameData: {\"version\":3,\"items\":[", 0), 0u);
  EXPECT_NE(text.find(R"("itemsGroups":[{"id":"weapon")"), std::string::npos);
  EXPECT_NE(text.find(R"("unlockWeaponUpgratingLevel":9,"unlockSkillUpgratingLevel":19,"startGameMoney":100})"),
            std::string::npos);
  // What the catalog prints it reads back the same.
  auto again = GameData::FromText(text.substr(std::string("GameData: ").size()));
  // FromText takes bare JSON, so the "GameData: " tag is cut off first. Comparing the printed
  // forms covers every printed field at once.
  EXPECT_EQ(again->ToString(), text);
}

// ---- the shipped catalog ----

int NumberInName(const std::string& name) {
  // Joins all the digits in the name, so "Hat 12" gives 12. A name without digits gives -1, which
  // keeps it apart from 0, the number that means no model.
  std::string digits;
  for (char ch : name)
    if (std::isdigit(static_cast<unsigned char>(ch))) digits += ch;
  return digits.empty() ? -1 : std::stoi(digits);
}

TEST_F(CatalogTest, ShippedCatalogHasWhatTheGameExpects) {
  // An override is used ahead of the files, so the test catalog has to be cleared before the
  // content root can take effect, and both must happen before the first gameData() call.
  eng::Resources::ClearOverrides();
  eng::Resources::SetRoot(STOWAWAY_CONTENT_DIR);
  const auto text = eng::Resources::LoadText("GameData/GameData");
  ASSERT_TRUE(text.has_value());
  // Checked on its own because a catalog that does not parse still loads, as an empty one, and
  // would only show up as a row of unrelated failures.
  ASSERT_TRUE(eng::json::Parse(*text).has_value()) << "the shipped catalog is not valid JSON";
  const GameData& g = GameConfig::gameData();

  const ItemData* knife = g.GetItem("knife");
  const ItemData* gun = g.GetItem("gun");
  ASSERT_TRUE(knife && gun);
  EXPECT_EQ(knife->name, "Knife");
  EXPECT_EQ(gun->name, "Gun");
  EXPECT_TRUE(knife->defaultItem);
  EXPECT_FALSE(gun->defaultItem);
  for (const ItemData* w : {knife, gun}) {
    EXPECT_EQ(w->type, ItemType::UPGRADE);
    EXPECT_EQ(w->groupType(), ItemsGroupType::WEAPON);
  }
  for (const char* id : {"hat0", "skin0", "pet0"}) {
    ASSERT_NE(g.GetItem(id), nullptr) << id;
    EXPECT_TRUE(g.GetItem(id)->defaultItem) << id;
  }
  EXPECT_EQ(g.defaultCharacter.hat, "hat0");
  EXPECT_EQ(g.defaultCharacter.skin, "skin0");
  EXPECT_EQ(g.defaultCharacter.pet, "pet0");
  EXPECT_EQ(g.defaultCharacter.weapon, "knife");
  ASSERT_NE(g.GetSkill("clear"), nullptr);
  // Weapon upgrades have to open before skill upgrades, and both before level 30.
  EXPECT_LT(g.unlockWeaponUpgratingLevel, g.unlockSkillUpgratingLevel);
  EXPECT_LT(g.unlockSkillUpgratingLevel, 30);

  std::set<std::string> ids;
  std::set<std::string> groupNames;
  int hats = 0, skins = 0, pets = 0;
  std::set<int> hatNumbers, petNumbers;
  for (const auto& group : g.itemsGroups) {
    // insert reports false in `second` when the value was already there, so a repeated name fails
    // on its second appearance.
    EXPECT_TRUE(groupNames.insert(group.name).second) << "group pictures are found by name";
    EXPECT_NE(group.type, ItemsGroupType::NONE);
  }
  for (const auto& item : g.items) {
    SCOPED_TRACE(item.id);
    EXPECT_TRUE(ids.insert(item.id).second) << "duplicate id";
    EXPECT_NE(item.groupData, nullptr);
    EXPECT_FALSE(item.name.empty());
    EXPECT_FALSE(item.description.empty());
    // An upgradable item needs at least one price and one number for each level: a maxLevel of 3
    // needs three of both. Prices must rise strictly, so two equal neighbours fail too.
    if (item.type == ItemType::UPGRADE) {
      EXPECT_GE(item.maxLevel, 2);
      EXPECT_GE(item.upgradeMoney.size(), static_cast<std::size_t>(item.maxLevel));
      EXPECT_GE(item.upgradeNumber.size(), static_cast<std::size_t>(item.maxLevel));
      for (std::size_t i = 1; i < item.upgradeMoney.size(); ++i)
        EXPECT_GT(item.upgradeMoney[i], item.upgradeMoney[i - 1]);
      for (int n : item.upgradeNumber) EXPECT_GE(n, 1);
    } else if (!item.defaultItem) {
      // Any other item that is not given at the start must have both a price and a video count; a
      // cost of 0 would make it free.
      EXPECT_GT(item.cost, 0);
      EXPECT_GE(item.viewVideoNumber, 1);
    }
    const ItemsGroupType type = item.groupType();
    if (type == ItemsGroupType::HAT || type == ItemsGroupType::PET) {
      // The worn model is picked by the number in the name; 0 means none.
      const int n = NumberInName(item.name);
      EXPECT_GE(n, 0) << item.name;
      // This holds both ways: a default item must have number 0, and no other item may have it.
      EXPECT_EQ(n == 0, item.defaultItem) << item.name;
      // Hats and pets are numbered separately, so a hat and a pet may share a number but two hats
      // may not.
      auto& numbers = type == ItemsGroupType::HAT ? hatNumbers : petNumbers;
      EXPECT_TRUE(numbers.insert(n).second) << "two items show the same model";
    }
    // Default items go through all the checks above but are left out of the counts, so the
    // minimums below are about items the player has to earn.
    if (item.defaultItem) continue;
    hats += type == ItemsGroupType::HAT;
    skins += type == ItemsGroupType::SKIN;
    pets += type == ItemsGroupType::PET;
  }
  EXPECT_GE(hats, 8);
  EXPECT_GE(skins, 8);
  EXPECT_GE(pets, 4);
}

}  // namespace
