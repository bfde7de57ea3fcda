#pragma once
// The player's whole saved state: money, keys, level, items, loadout, the item
// being unlocked and the one-time flags. Stored as one JSON string under
// "PlayerData"; every change that matters writes the whole profile at once.
//
// The profile is owned by GameConfig and never copied: its loadout and its
// inventory manager point at the entries of `items`, which keep their place
// as the list grows.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Models/CharacterData.h"
#include "Models/PlayerItem.h"
#include "Models/UnlockingItem.h"
#include "engine/core/Json.h"
#include "engine/core/ListenerList.h"

class GameData;
class PlayerItemsManager;

class PlayerData {
 public:
  static constexpr const char* SAVE_KEY = "PlayerData";
  static constexpr int kNewProfileMoney = 500;
  // Keys held in play: a pickup stops at 3, the chest screen opens at 3.
  static constexpr int kMaxKeys = 3;

  int version = 0;
  std::string name;
  int money = 0;       // change through SetMoney
  int numberKeys = 0;  // change through SetKeys
  int level = 0;       // counted from 0; change through SetLevel
  std::deque<PlayerItem> items;
  std::optional<UnlockingItem> unlockingItem;  // absent when nothing is left to unlock
  bool unlockedSkillClear = false;
  bool unlockedGun = false;
  std::optional<CharacterData> character;
  eng::ListenerList<PlayerData&, int> keysNumberChangedEvent;
  eng::ListenerList<PlayerData&, int> moneyChangedEvent;
  eng::ListenerList<PlayerData&, int> levelChangedEvent;
  int rateLevel = 0;
  std::vector<int> ratedLevels;
  bool rated = false;

  PlayerData();
  ~PlayerData();
  PlayerData(const PlayerData&) = delete;
  PlayerData& operator=(const PlayerData&) = delete;

  static std::unique_ptr<PlayerData> CreateDefault();
  // The saved profile, or a new default one. Never writes the profile; an
  // unreadable saved string is first copied to "PlayerData.unreadable".
  static std::unique_ptr<PlayerData> Load();
  // Parses profile text; null when it is not a JSON object.
  static std::unique_ptr<PlayerData> FromText(std::string_view text);

  // Start-up against the catalog: owns the defaults, links entries and
  // loadout, picks an unlocking item when there is none.
  void Init(const GameData* gameData);
  // Picks a random item to unlock from the winnable pool and saves. With every
  // such item owned there is nothing to unlock: the slot becomes empty.
  void CreateNewUnLockingItem();
  // Before a win raises the unlocking item: one that is done (100 %) or that
  // the player has come to own another way (the wheel, the calendar, a chest,
  // the shop) gives way to a new one from the unowned pool, so a win never
  // works towards an item already owned. True when a new one was drawn.
  bool RenewSpentUnlockingItem();

  // Store, save, then announce: listeners always find the value saved.
  void SetMoney(int value);
  // SetMoney(money + amount), stopping at the ends of int instead of
  // wrapping round: a balance near the largest int stays the largest.
  void AddMoney(int amount);
  static int MoneyPlus(int money, int amount);
  void SetKeys(int value);
  void SetLevel(int value);

  PlayerItemsManager* itemsManager() const { return itemsManager_.get(); }

  void Save();
  eng::json::Json ToJson() const;
  std::string ToJsonText() const;
  std::string ToString() const;

 private:
  void ReadJson(const eng::json::Json& j);
  // A saved profile edited by hand or damaged: keys into 0..kMaxKeys and
  // money to 0 or more, each said in one info line.
  void BringIntoRange();

  std::unique_ptr<PlayerItemsManager> itemsManager_;
};
