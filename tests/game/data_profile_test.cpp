/*
 * Checks how the player profile is created, loaded, brought into range, changed and written back
 * through the preferences store. GameConfig::playerData() loads or creates the profile on its
 * first call after a reset, and the tests compare its fields with the JSON text kept under
 * "PlayerData". Relaunch() drops what the hub holds but leaves the store alone, so the next call
 * reads the saved text again. Text put into the store by hand, or another catalog, must therefore
 * be in place before that first call or be followed by a Relaunch(), and values needed afterwards
 * are copied out before it.
 */
#include <unistd.h>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "Config/GameConfig.h"
#include "Models/GameData.h"
#include "Models/PlayerData.h"
#include "Models/PlayerItemsManager.h"
#include "data_support.h"
#include "engine/core/Log.h"

using datatest::DataTest;
using datatest::Prefs;

namespace {

// Defaults for every slot and exactly one item that can be unlocked, so the
// whole first save is known in advance.
constexpr const char* kOneUnlockable = R"({"items":[
  {"id":"knife","name":"Knife","group":"weapon","type":1,"defaultItem":true,"maxLevel":2,"upgradeMoney":[10,20],"upgradeNumber":[1,1]},
  {"id":"hat0","name":"Hat0","group":"hat","defaultItem":true},
  {"id":"hat1","name":"Hat1","description":"cap","group":"hat","cost":100,"viewVideoNumber":3},
  {"id":"skin0","name":"Skin0","group":"skin","defaultItem":true},
  {"id":"pet0","name":"Pet0","group":"pet","defaultItem":true}],
 "itemsGroups":[{"id":"weapon","type":1},{"id":"hat","type":2},{"id":"skin","type":3},{"id":"pet","type":4}]})";

// The exact text of the first save with the catalog above, key order included. The four default
// items are owned in catalog order, and hat1 is the only candidate left, so the random pick has
// one outcome. Keys that hat1 omits in the catalog are written with their defaults, and its type
// stays 0 although its group has type 2. A new, renamed or reordered field in the saved form has
// to be matched here.
constexpr const char* kOneUnlockableFirstSave =
    R"({"version":0,"name":"","money":500,"numberKeys":0,"level":0,"items":[)"
    R"({"id":"knife","viewedVideoNumber":0,"level":0,"upgradeNumber":0,"owned":true,"openning":false},)"
    R"({"id":"hat0","viewedVideoNumber":0,"level":0,"upgradeNumber":0,"owned":true,"openning":false},)"
    R"({"id":"skin0","viewedVideoNumber":0,"level":0,"upgradeNumber":0,"owned":true,"openning":false},)"
    R"({"id":"pet0","viewedVideoNumber":0,"level":0,"upgradeNumber":0,"owned":true,"openning":false}],)"
    R"("unlockingItem":{"id":"hat1","data":{"id":"hat1","name":"Hat1","description":"cap","group":"hat","type":0,)"
    R"("cost":100,"viewVideoNumber":3,"defaultItem":false,"defaultLevel":0,"maxLevel":0,"upgradeMoney":[],)"
    R"("upgradeNumber":[]},"percentage":0},"unlockedSkillClear":false,"unlockedGun":false,)"
    R"("character":{"hat":"hat0","pet":"pet0","skin":"skin0","weapon":"knife"},"rateLevel":0,"ratedLevels":[],)"
    R"("rated":false})";

using ProfileTest = DataTest;

// Runs on the shared fixture catalog, where several items can be unlocked, so the unlocking item
// is checked against a set of ids instead of one name.
TEST_F(ProfileTest, FirstLaunchCreatesTheDefaultProfileAndStoresIt) {
  // Has to come before playerData(), because that call creates the profile and saves it.
  ASSERT_FALSE(Prefs().HasKey("PlayerData"));
  PlayerData& p = GameConfig::playerData();

  EXPECT_EQ(p.money, 500);
  EXPECT_EQ(p.level, 0);
  EXPECT_EQ(p.numberKeys, 0);
  EXPECT_FALSE(p.unlockedGun);
  EXPECT_FALSE(p.unlockedSkillClear);
  std::vector<std::string> owned;
  for (const PlayerItem* e : p.itemsManager()->GetOwnItems()) owned.push_back(e->id);
  // Compares vectors, so the order of the owned items counts as well as their ids.
  EXPECT_EQ(owned, (std::vector<std::string>{"knife", "hat0", "skin0", "pet0"}));

  ASSERT_TRUE(p.character.has_value());
  const CharacterData& c = *p.character;
  EXPECT_EQ(c.hat, "hat0");
  EXPECT_EQ(c.pet, "pet0");
  EXPECT_EQ(c.skin, "skin0");
  EXPECT_EQ(c.weapon, "knife");
  // The loadout keeps ids for saving and pointers for use. Comparing addresses shows that the
  // pointers lead to the profile's own entries and not to copies.
  EXPECT_EQ(c.hatData, p.itemsManager()->GetItem("hat0"));
  EXPECT_EQ(c.weaponData, p.itemsManager()->GetItem("knife"));
  ASSERT_NE(c.skinData, nullptr);
  ASSERT_NE(c.petData, nullptr);

  ASSERT_TRUE(p.unlockingItem.has_value());
  EXPECT_EQ(p.unlockingItem->percentage, 0);
  const std::set<std::string> eligible{"hat1", "hat2", "skin1", "badge"};
  EXPECT_TRUE(eligible.count(p.unlockingItem->id)) << p.unlockingItem->id;

  // Equal text means that the save took place after the loadout and the unlocking item were filled
  // in; an earlier save would lack them.
  EXPECT_EQ(Prefs().GetString("PlayerData"), p.ToJsonText());
}

// The catalog is replaced before the hub is first asked for anything, so the profile is built from
// the small catalog alone.
TEST_F(ProfileTest, FirstSaveIsByteExact) {
  UseCatalog(kOneUnlockable);
  const PlayerData& p = GameConfig::playerData();
  EXPECT_EQ(Prefs().GetString("PlayerData"), kOneUnlockableFirstSave);
  // ToString() puts a label in front of the same JSON, so only ToJsonText() yields text that can
  // be stored and parsed again.
  EXPECT_EQ(p.ToString(), std::string("PlayerData: ") + kOneUnlockableFirstSave);
}

TEST_F(ProfileTest, FirstLaunchIsCommittedToDisk) {
  // The process id keeps test runs that go on at the same time out of each other's directory; the
  // removal below clears leftovers of an earlier run that had the same id.
  const auto dir = std::filesystem::temp_directory_path() / ("stowaway-data-first-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  eng::Prefs::Install(eng::Store::Open(dir.string()));
  UseCatalog(kOneUnlockable);
  GameConfig::playerData();
  // The game may be killed right after start-up: the profile is already on disk.
  auto reopened = eng::Store::Open(dir.string());
  // Reads through a second store opened on the same directory, so it finds what reached the disk
  // and not what the first store merely holds in memory.
  EXPECT_EQ(reopened->GetString("PlayerData"), kOneUnlockableFirstSave);
  // The hub is reset, the disk store is replaced and the second handle is released before the
  // directory is deleted, so neither store is still open on it.
  Relaunch();
  eng::Prefs::Install(eng::Store::InMemory());
  reopened.reset();
  std::filesystem::remove_all(dir);
}

TEST_F(ProfileTest, SavedProfileRoundTripsUnchanged) {
  UseCatalog(kOneUnlockable);
  GameConfig::playerData();
  PlayerData& p = GameConfig::playerData();
  // Quotation marks and a two-byte UTF-8 letter have to survive escaping on save and parsing on
  // load.
  p.name = "Ivo \"the quiet\" \xC3\xA9";
  p.version = 4;
  p.rateLevel = 2;
  p.ratedLevels = {4, 9};
  p.rated = true;
  p.unlockedGun = true;
  p.itemsManager()->AddItem(GameConfig::gameData().GetItem("hat1"), false)->viewedVideoNumber = 2;
  p.unlockingItem->percentage = 60;
  // The plain field assignments above save nothing by themselves. SetMoney writes the whole
  // profile, so it comes last and carries them all into the store.
  p.SetMoney(1234);
  const std::string saved = Prefs().GetString("PlayerData");

  Relaunch();
  const PlayerData& again = GameConfig::playerData();
  EXPECT_EQ(again.ToJsonText(), saved);
  EXPECT_EQ(again.name, "Ivo \"the quiet\" \xC3\xA9");
  EXPECT_EQ(again.ratedLevels, (std::vector<int>{4, 9}));
  EXPECT_EQ(again.itemsManager()->GetItem("hat1")->viewedVideoNumber, 2);
  EXPECT_EQ(Prefs().GetString("PlayerData"), saved) << "loading a complete profile writes nothing";
}

// The stored text lacks money and the unlocking item, and has an unknown key at each of three
// depths: in the profile, in an item and in the loadout.
TEST_F(ProfileTest, MissingKeysTakeTheValuesOfAnEmptyRecordAndUnknownKeysAreDropped) {
  UseCatalog(kOneUnlockable);
  Prefs().SetString("PlayerData", R"({"level":7,"coins":99,"items":[{"id":"hat1","owned":true,"colour":"red"}, 5],)"
                                  R"("character":{"hat":"hat1","cape":"x"}})");
  const PlayerData& p = GameConfig::playerData();
  EXPECT_EQ(p.level, 7);
  EXPECT_EQ(p.money, 0) << "a stored profile without money has none; 500 is for new profiles only";
  ASSERT_TRUE(p.character.has_value());
  EXPECT_EQ(p.character->hat, "hat1");
  EXPECT_EQ(p.character->hatData, p.itemsManager()->GetItem("hat1"));
  EXPECT_EQ(p.character->weapon, "") << "a slot missing from the saved loadout stays empty";
  // Defaults were added after the saved entry; the stray number was not an entry.
  ASSERT_EQ(p.items.size(), 5u);
  // Saved entries keep their place and missing defaults follow in catalog order: hat1, then knife,
  // hat0, skin0 and pet0, which makes the five entries counted above.
  EXPECT_EQ(p.items[0].id, "hat1");
  EXPECT_EQ(p.items[1].id, "knife");
  // Nothing was left to unlock: hat1 is owned.
  EXPECT_FALSE(p.unlockingItem.has_value());
  // This is no longer the text set at the start. Loading added the default items and saved the
  // completed profile, and only known fields are written, so the unknown keys are gone.
  const std::string saved = Prefs().GetString("PlayerData");
  EXPECT_EQ(saved.find("coins"), std::string::npos);
  EXPECT_EQ(saved.find("colour"), std::string::npos);
  EXPECT_EQ(saved.find("cape"), std::string::npos);
}

TEST_F(ProfileTest, ValuesOfTheWrongTypeAreIgnored) {
  // Each value is judged by itself, so one bad field does not spoil the profile. A number with no
  // fraction, such as 3.0, is accepted as an integer, but the number 1 is not taken for true, nor
  // an object for a list.
  Prefs().SetString("PlayerData", R"({"money":"lots","level":3.0,"numberKeys":2,"rated":1,"ratedLevels":{"a":1},)"
                                  R"("unlockingItem":"hat1","items":{"id":"hat1"}})");
  const PlayerData& p = GameConfig::playerData();
  EXPECT_EQ(p.money, 0);
  EXPECT_EQ(p.level, 3);
  EXPECT_EQ(p.numberKeys, 2);
  EXPECT_FALSE(p.rated);
  EXPECT_TRUE(p.ratedLevels.empty());
  ASSERT_TRUE(p.unlockingItem.has_value()) << "an unreadable unlocking item is replaced by a fresh one";
  // The misshapen item list counts as empty, so only the catalog's four default items are present.
  EXPECT_EQ(p.items.size(), 4u);
}

// Keys outside 0..3 and money below 0 (a save edited by hand) are brought
// into range on load, each with one info line; the rest is kept as it was.
TEST_F(ProfileTest, KeysAndMoneyOutOfRangeAreBroughtIntoRangeOnLoad) {
  struct Case {
    int keys, money;
    int keysAfter, moneyAfter;
    // The exact lines expected, in the order they are logged: keys before money. The list is empty
    // when both values are already in range.
    std::vector<std::string> lines;
  };
  // With 4 keys and -1 money both values move, to 3 and 0, and two lines are logged. The last two
  // rows sit on the limits: 0 and 3 keys and 0 money pass unchanged, and money has no upper limit
  // below the largest int.
  const Case cases[] = {
      {99, 1000, 3, 1000, {"The saved profile holds 99 keys; 3 are used (0 to 3)"}},
      {-5, 1000, 0, 1000, {"The saved profile holds -5 keys; 0 are used (0 to 3)"}},
      {2, -1000, 2, 0, {"The saved profile holds -1000 money; 0 is used"}},
      {4,
       -1,
       3,
       0,
       {"The saved profile holds 4 keys; 3 are used (0 to 3)", "The saved profile holds -1 money; 0 is used"}},
      {3, 0, 3, 0, {}},
      {0, 2147483647, 0, 2147483647, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.keys) + " keys, " + std::to_string(c.money) + " money");
    // Without this the hub would go on returning the profile of the previous case, and the text
    // set below would not be read.
    GameConfig::ResetForTests();
    Prefs().SetString("PlayerData", R"({"money":)" + std::to_string(c.money) + R"(,"numberKeys":)" +
                                        std::to_string(c.keys) + R"(,"level":12,"rated":true})");
    // The capture must exist before playerData() is called, since the lines are logged while the
    // profile loads.
    eng::LogCapture log;
    const PlayerData& p = GameConfig::playerData();
    EXPECT_EQ(p.numberKeys, c.keysAfter);
    EXPECT_EQ(p.money, c.moneyAfter);
    EXPECT_EQ(p.level, 12);
    EXPECT_TRUE(p.rated);
    std::vector<std::string> said;
    // Keeps only the lines about range, so other messages logged during the load do not disturb
    // the comparison.
    for (const auto& line : log.Lines())
      if (line.text.rfind("The saved profile holds", 0) == 0) {
        EXPECT_EQ(line.level, eng::LogLevel::Info);
        said.push_back(line.text);
      }
    EXPECT_EQ(said, c.lines);
  }
}

TEST_F(ProfileTest, UnreadableSavedProfileIsKeptAsideBeforeTheNewOneIsSaved) {
  // Some of these are not JSON at all, some, such as 42 and [1,2,3], are valid JSON but not an
  // object, and the last is an object cut off before its closing brace. All of them count as
  // unreadable.
  const std::vector<std::string> unreadable = {
      "", "{", "not json at all", "[1,2,3]", "42", "null", R"({"money":1000,"level":12)"};
  for (const auto& text : unreadable) {
    SCOPED_TRACE(text);
    // A new store for each text keeps the plain backup key free; in a shared store the second text
    // would be kept under a numbered key.
    eng::Prefs::Install(eng::Store::InMemory());
    Prefs().SetString("PlayerData", text);
    Relaunch();
    eng::LogCapture log;
    const PlayerData& p = GameConfig::playerData();

    EXPECT_EQ(p.money, 500);
    EXPECT_EQ(Prefs().GetString("PlayerData.unreadable"), text);
    // The new profile is saved over the unreadable text, which is why the backup has to be made
    // first.
    EXPECT_EQ(Prefs().GetString("PlayerData"), p.ToJsonText());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, eng::LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text,
              "The saved profile is unreadable; it was kept under \"PlayerData.unreadable\" and a new profile is "
              "started");
  }
}

TEST_F(ProfileTest, ASecondCorruptionNeverOverwritesTheFirstBackup) {
  Prefs().SetString("PlayerData", "first{");
  GameConfig::playerData();
  // Overwrites the new profile that the load above saved, as a later corruption would. The plain
  // backup key is taken by then, so this text goes to the key ending in ".2".
  Prefs().SetString("PlayerData", "second{");
  Relaunch();
  GameConfig::playerData();
  EXPECT_EQ(Prefs().GetString("PlayerData.unreadable"), "first{");
  EXPECT_EQ(Prefs().GetString("PlayerData.unreadable.2"), "second{");
}

// Loading has to commit the backup to disk itself, because the profile save that would commit it
// later does not happen in this test.
TEST_F(ProfileTest, TheBackupReachesTheDiskEvenIfTheGameStopsRightAfterLoading) {
  const auto dir = std::filesystem::temp_directory_path() / ("stowaway-data-backup-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  {
    // The block closes this store after saving, so the one opened next starts from the files
    // alone.
    auto store = eng::Store::Open(dir.string());
    store->SetString("PlayerData", "{broken");
    store->Save();
  }
  eng::Prefs::Install(eng::Store::Open(dir.string()));
  auto loaded = PlayerData::Load();  // no Init, so no profile save
  auto reopened = eng::Store::Open(dir.string());
  EXPECT_EQ(reopened->GetString("PlayerData.unreadable"), "{broken");
  EXPECT_EQ(reopened->GetString("PlayerData"), "{broken") << "loading alone never writes the profile";
  eng::Prefs::Install(eng::Store::InMemory());
  reopened.reset();
  std::filesystem::remove_all(dir);
}

// ---- setters ----

struct SetterCase {
  const char* name;
  // Pointers to members let one loop drive the three setters, each paired with its own event,
  // field and stored key.
  void (PlayerData::*set)(int);
  eng::ListenerList<PlayerData&, int> PlayerData::*event;
  int PlayerData::*field;
  const char* key;
};

// The order checked is: change the field, save, then call the listeners in the order they were
// added.
TEST_F(ProfileTest, SettersSaveBeforeTheyAnnounceEvenForTheSameValue) {
  const SetterCase cases[] = {
      {"money", &PlayerData::SetMoney, &PlayerData::moneyChangedEvent, &PlayerData::money, "money"},
      {"keys", &PlayerData::SetKeys, &PlayerData::keysNumberChangedEvent, &PlayerData::numberKeys, "numberKeys"},
      {"level", &PlayerData::SetLevel, &PlayerData::levelChangedEvent, &PlayerData::level, "level"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerData& p = GameConfig::playerData();
    // Both values are worked out before the first pass, so the second pass sets the value already
    // held: money goes from 500 to 503 and then to 503 again.
    for (int value : {p.*(c.field) + 3, p.*(c.field) + 3}) {
      // This marker is not JSON, so the parse in the listener fails unless the setter has saved
      // before announcing, even when the value is unchanged.
      Prefs().SetString("PlayerData", "not saved yet");
      std::vector<std::string> heard;
      // Both listeners capture locals of this pass by reference, so they are removed by id before
      // the pass ends.
      const auto id = (p.*(c.event)).Add([&](PlayerData& who, int v) {
        EXPECT_EQ(&who, &GameConfig::playerData());
        EXPECT_EQ(GameConfig::playerData().*(c.field), v) << "a listener reading the hub sees the new value";
        auto stored = eng::json::Parse(Prefs().GetString("PlayerData"));
        // A failed assertion leaves only the listener, not the test; "first" is then missing from
        // the heard list and the comparison below fails too.
        ASSERT_TRUE(stored.has_value()) << "announced before the save";
        heard.push_back("first " + std::to_string((*stored)[c.key].get<int>()));
      });
      const auto second =
          (p.*(c.event)).Add([&](PlayerData&, int v) { heard.push_back("second " + std::to_string(v)); });
      (p.*(c.set))(value);
      (p.*(c.event)).Remove(id);
      (p.*(c.event)).Remove(second);
      EXPECT_EQ(heard, (std::vector<std::string>{"first " + std::to_string(value), "second " + std::to_string(value)}));
    }
  }
}

// The listeners are not removed and hold references to the local counters, so no setter may run on
// this profile once the test body has ended.
TEST_F(ProfileTest, SettingOneValueAnnouncesOnlyItsOwnList) {
  PlayerData& p = GameConfig::playerData();
  int money = 0, keys = 0, level = 0;
  p.moneyChangedEvent.Add([&](PlayerData&, int) { ++money; });
  p.keysNumberChangedEvent.Add([&](PlayerData&, int) { ++keys; });
  p.levelChangedEvent.Add([&](PlayerData&, int) { ++level; });
  p.SetKeys(2);
  p.SetKeys(1);
  p.SetLevel(4);
  EXPECT_EQ(money, 0);
  EXPECT_EQ(keys, 2);
  EXPECT_EQ(level, 1);
}

// ---- the unlocking item ----

TEST_F(ProfileTest, OnlyHatsSkinsAndUngroupedItemsAreEverUnlocked) {
  std::set<std::string> seen;
  // Drawing an item does not unlock it, so the same four candidates remain in every round. The
  // seeds are fixed, so the outcome repeats from run to run, and comparing whole sets catches both
  // a candidate that is never drawn and an id that should not be.
  for (int seed = 0; seed < 200; ++seed) {
    eng::Random::Seed(static_cast<std::uint64_t>(seed));
    GameConfig::playerData().CreateNewUnLockingItem();
    seen.insert(GameConfig::playerData().unlockingItem->id);
  }
  EXPECT_EQ(seen, (std::set<std::string>{"badge", "hat1", "hat2", "skin1"}));
}

TEST_F(ProfileTest, UnlockingItemKeepsAFullCopyOfTheItemAndSavesOnProgress) {
  PlayerData& p = GameConfig::playerData();
  UnlockingItem& u = *p.unlockingItem;
  const ItemData* catalogItem = GameConfig::gameData().GetItem(u.id);
  ASSERT_NE(catalogItem, nullptr);
  EXPECT_EQ(eng::json::Serialize(u.data), eng::json::Serialize(*catalogItem));
  // The group link is a pointer that the JSON form leaves out, so the comparison above does not
  // cover it.
  EXPECT_EQ(u.data.groupData, catalogItem->groupData);

  // The marker disappears only if SetPercentage saves the whole profile without a separate call to
  // Save().
  Prefs().SetString("PlayerData", "stale");
  u.SetPercentage(40);
  EXPECT_EQ(PlayerData::FromText(Prefs().GetString("PlayerData"))->unlockingItem->percentage, 40);

  // After a launch the copy is what was saved, without a group link.
  const std::string id = u.id;
  const std::string name = catalogItem->name;
  Relaunch();  // the old catalog is gone with the old process
  const UnlockingItem& loaded = *GameConfig::playerData().unlockingItem;
  EXPECT_EQ(loaded.id, id);
  EXPECT_EQ(loaded.percentage, 40);
  EXPECT_EQ(loaded.data.name, name);
  // Code that reads the group of the unlocking item has to cope with a null link after a launch.
  EXPECT_EQ(loaded.data.groupData, nullptr);
}

TEST_F(ProfileTest, TheUnlockingItemSurvivesALaunchEvenWhenBoughtMeanwhile) {
  UseCatalog(kOneUnlockable);
  PlayerData& p = GameConfig::playerData();
  p.unlockingItem->SetPercentage(80);
  // Owning hat1 does not clear the slot. A load keeps a stored unlocking item as it is and draws a
  // new one only when the slot is empty.
  p.itemsManager()->BuyItem(GameConfig::gameData().GetItem("hat1"));
  Relaunch();
  const PlayerData& again = GameConfig::playerData();
  ASSERT_TRUE(again.unlockingItem.has_value());
  EXPECT_EQ(again.unlockingItem->id, "hat1");
  EXPECT_EQ(again.unlockingItem->percentage, 80);
}

TEST_F(ProfileTest, WithNothingLeftToUnlockTheSlotIsEmptyAndRefilledLater) {
  UseCatalog(kOneUnlockable);
  PlayerData& p = GameConfig::playerData();
  p.itemsManager()->UnlockItem("hat1");
  eng::LogCapture log;
  // The slot still holds hat1 here. With no candidate left the call empties it and saves, so the
  // stored value becomes null.
  p.CreateNewUnLockingItem();
  EXPECT_FALSE(p.unlockingItem.has_value());
  EXPECT_TRUE(log.Contains("Every item is unlocked; nothing is left to unlock"));
  const auto stored = eng::json::Parse(Prefs().GetString("PlayerData"));
  ASSERT_TRUE(stored.has_value());
  EXPECT_TRUE((*stored)["unlockingItem"].is_null());

  // Still nothing after a launch, and no crash.
  Relaunch();
  EXPECT_FALSE(GameConfig::playerData().unlockingItem.has_value());

  // A catalog update with a new hat gives the next launch something to unlock.
  std::string bigger = kOneUnlockable;
  // Puts the new hat in front of the skin0 entry; the comma at its end keeps the array valid.
  bigger.insert(bigger.find("{\"id\":\"skin0\""),
                R"({"id":"hat9","name":"Hat9","group":"hat","cost":5,"viewVideoNumber":1},)");
  UseCatalog(bigger);
  Relaunch();
  ASSERT_TRUE(GameConfig::playerData().unlockingItem.has_value());
  // hat1 is already owned, so hat9 is the only candidate and the draw is certain.
  EXPECT_EQ(GameConfig::playerData().unlockingItem->id, "hat9");
}

TEST_F(ProfileTest, EntriesForItemsGoneFromTheCatalogKeepTheirSavedState) {
  Prefs().SetString("PlayerData",
                    R"({"money":50,"items":[{"id":"retired","viewedVideoNumber":2,"level":1,"owned":true}],)"
                    R"("character":{"hat":"retired","pet":"pet0","skin":"skin0","weapon":"knife"}})");
  PlayerData& p = GameConfig::playerData();
  PlayerItem* old = p.itemsManager()->GetItem("retired");
  ASSERT_NE(old, nullptr);
  // An entry without a catalog item has null data, so canUpgrade() must answer without reading it.
  EXPECT_EQ(old->data, nullptr);
  EXPECT_FALSE(old->canUpgrade());
  // The loadout is linked through the profile's entries and not through the catalog, so a retired
  // hat stays on.
  EXPECT_EQ(p.character->hatData, old);
  p.Save();
  const auto again = PlayerData::FromText(Prefs().GetString("PlayerData"));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->items[0].id, "retired");
  EXPECT_EQ(again->items[0].viewedVideoNumber, 2);
  EXPECT_EQ(again->items[0].level, 1);
  EXPECT_TRUE(again->items[0].owned);
}

// Without a catalog Init() leaves the profile as CreateDefault() made it and saves nothing, so
// itemsManager() can be null and callers must allow for that until Init() has been given a
// catalog.
TEST_F(ProfileTest, InitWithoutACatalogSetsNothingUp) {
  auto p = PlayerData::CreateDefault();
  p->Init(nullptr);
  EXPECT_EQ(p->itemsManager(), nullptr);
  EXPECT_FALSE(p->character.has_value());
  EXPECT_FALSE(p->unlockingItem.has_value());
  EXPECT_FALSE(Prefs().HasKey("PlayerData"));
}

}  // namespace
