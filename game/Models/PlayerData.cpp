/*
 * Holds the player's profile in memory and mirrors it to one JSON string in the preferences store.
 * Load or CreateDefault gives a bare profile; Init must then run with the catalog to create the
 * inventory manager, link the entries and fill in the loadout. After that the setters change a
 * value, write the whole profile and tell the listeners. ReadJson and ToJson name the same keys,
 * so a new saved field has to be added to both.
 */
#include "Models/PlayerData.h"

#include <algorithm>
#include <limits>

#include "Config/GameConfig.h"
#include "Models/GameData.h"
#include "Models/PlayerItemsManager.h"
#include "Models/UnreadableRecord.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Store.h"

using eng::json::Json;

// Both are defined here because itemsManager_ is a unique_ptr to a type the header only declares,
// and destroying it needs the full class.
PlayerData::PlayerData() = default;
PlayerData::~PlayerData() = default;

// Nothing is saved here, and the loadout and default items are still absent until Init.
std::unique_ptr<PlayerData> PlayerData::CreateDefault() {
  auto profile = std::make_unique<PlayerData>();
  profile->money = kNewProfileMoney;
  return profile;
}

std::unique_ptr<PlayerData> PlayerData::Load() {
  eng::Store& store = eng::Prefs::Get();
  if (!store.HasKey(SAVE_KEY)) return CreateDefault();
  const std::string text = store.GetString(SAVE_KEY);
  if (auto profile = FromText(text)) {
    profile->BringIntoRange();
    return profile;
  }
  const std::string key = UnreadableRecord::KeepAside(store, SAVE_KEY, text);
  eng::Log::Error("The saved profile is unreadable; it was kept under \"" + key + "\" and a new profile is started");
  return CreateDefault();
}

// Values are taken as they stand: the range limits are applied by Load, and catalog links are made
// by Init.
std::unique_ptr<PlayerData> PlayerData::FromText(std::string_view text) {
  const auto j = eng::json::Parse(text);
  if (!j || !j->is_object()) return nullptr;
  auto profile = std::make_unique<PlayerData>();
  profile->ReadJson(*j);
  return profile;
}

void PlayerData::ReadJson(const Json& j) {
  using eng::json::FromJson;
  auto read = [&j](const char* key, auto& field) {
    // A key absent from the text leaves the field at its default, so older saves still load.
    if (auto it = j.find(key); it != j.end()) FromJson(*it, field);
  };
  read("version", version);
  read("name", name);
  read("money", money);
  read("numberKeys", numberKeys);
  read("level", level);
  if (auto it = j.find("items"); it != j.end() && it->is_array()) {
    items.clear();
    for (const auto& e : *it) {
      if (!e.is_object()) continue;  // a stray value is no entry
      // The entry is filled in place at the end of the deque, where later additions don't move it.
      FromJson(e, items.emplace_back());
    }
  }
  if (auto it = j.find("unlockingItem"); it != j.end() && it->is_object()) {
    UnlockingItem u;
    FromJson(*it, u);
    // An entry naming no item promises nothing; a new one is chosen at start-up.
    if (!u.id.empty()) unlockingItem = std::move(u);
  }
  read("unlockedSkillClear", unlockedSkillClear);
  read("unlockedGun", unlockedGun);
  // ToJson writes an absent loadout as null. That is no object, so the field stays empty and Init
  // supplies the catalog's default.
  if (auto it = j.find("character"); it != j.end() && it->is_object()) {
    CharacterData c;
    FromJson(*it, c);
    character = std::move(c);
  }
  read("rateLevel", rateLevel);
  read("ratedLevels", ratedLevels);
  read("rated", rated);
}

Json PlayerData::ToJson() const {
  using eng::json::ToJson;
  Json j = Json::object();
  j["version"] = ToJson(version);
  j["name"] = ToJson(name);
  j["money"] = ToJson(money);
  j["numberKeys"] = ToJson(numberKeys);
  j["level"] = ToJson(level);
  Json list = Json::array();
  for (const auto& entry : items) list.push_back(ToJson(entry));
  j["items"] = std::move(list);
  j["unlockingItem"] = unlockingItem ? ToJson(*unlockingItem) : Json(nullptr);
  j["unlockedSkillClear"] = ToJson(unlockedSkillClear);
  j["unlockedGun"] = ToJson(unlockedGun);
  j["character"] = character ? ToJson(*character) : Json(nullptr);
  j["rateLevel"] = ToJson(rateLevel);
  j["ratedLevels"] = ToJson(ratedLevels);
  j["rated"] = ToJson(rated);
  return j;
}

// The default handler throws on invalid UTF-8; replace writes a substitute character for the bad
// bytes instead.
std::string PlayerData::ToJsonText() const {
  // A name with broken UTF-8 must not stop a save.
  return ToJson().dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string PlayerData::ToString() const { return "PlayerData: " + ToJsonText(); }

void PlayerData::Save() {
  eng::Store& store = eng::Prefs::Get();
  store.SetString(SAVE_KEY, ToJsonText());
  store.Save();
}

// The order matters. The manager must exist before defaults are added, and the defaults must be
// owned before an unlocking item is drawn from the unowned pool. The loadout comes last, when the
// entries it points at are present and linked.
void PlayerData::Init(const GameData* gameData) {
  if (!gameData) return;
  itemsManager_ = std::make_unique<PlayerItemsManager>(this, gameData->defaultItems());
  if (!character) character = gameData->defaultCharacter;
  for (const ItemData* item : gameData->defaultItems()) itemsManager_->AddItem(item, true);
  // Catalog pointers don't outlive a run, so they are looked up anew. An id the catalog lacks gets
  // null, and its entry stays in the list.
  for (auto& entry : items) entry.data = gameData->GetItem(entry.id);
  if (!unlockingItem) CreateNewUnLockingItem();
  character->Init(*this);
}

void PlayerData::CreateNewUnLockingItem() {
  const auto pool = itemsManager_ ? itemsManager_->GetUnOwnItems() : std::vector<const ItemData*>{};
  if (pool.empty()) {
    // Everything winnable is owned. The slot stays empty until the catalog
    // offers something new; the win screens show no progress meanwhile.
    eng::Log::Info("Every item is unlocked; nothing is left to unlock");
    // The empty slot is saved as null, so Init tries to draw again at the next start.
    unlockingItem.reset();
  } else {
    const int index = eng::Random::Range(0, static_cast<int>(pool.size()));
    unlockingItem = UnlockingItem(*pool[static_cast<std::size_t>(index)]);
  }
  Save();
}

// An unowned item at 99 % stays; at 100 % it gives way. An empty slot is left alone and gives
// false. True is also returned when the pool was empty and the slot was merely cleared.
bool PlayerData::RenewSpentUnlockingItem() {
  if (!unlockingItem) return false;
  const bool done = unlockingItem->percentage >= 100;
  const bool owned = itemsManager_ && itemsManager_->OwnedItem(unlockingItem->id);
  if (!done && !owned) return false;
  CreateNewUnLockingItem();
  return true;
}

void PlayerData::SetMoney(int value) {
  money = value;
  Save();
  moneyChangedEvent.Invoke(*this, value);
}

int PlayerData::MoneyPlus(int money, int amount) {
  int sum = 0;
  if (!__builtin_add_overflow(money, amount, &sum)) return sum;
  // Only the sign of amount decides the end, as a sum can't overflow upwards with a negative
  // amount. 2147483600 plus 100 gives 2147483647.
  return amount > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

void PlayerData::AddMoney(int amount) { SetMoney(MoneyPlus(money, amount)); }

// Seven keys become 3, and -2 become 0; money has no upper limit here. The corrected values reach
// the store only with the next Save.
void PlayerData::BringIntoRange() {
  if (numberKeys < 0 || numberKeys > kMaxKeys) {
    const int kept = std::clamp(numberKeys, 0, kMaxKeys);
    eng::Log::Info("The saved profile holds " + std::to_string(numberKeys) + " keys; " + std::to_string(kept) +
                   " are used (0 to " + std::to_string(kMaxKeys) + ")");
    numberKeys = kept;
  }
  if (money < 0) {
    eng::Log::Info("The saved profile holds " + std::to_string(money) + " money; 0 is used");
    money = 0;
  }
}

// The value is stored as given, so callers keep it within 0 to kMaxKeys; the clamp runs only on
// loading.
void PlayerData::SetKeys(int value) {
  numberKeys = value;
  Save();
  keysNumberChangedEvent.Invoke(*this, value);
}

void PlayerData::SetLevel(int value) {
  level = value;
  Save();
  levelChangedEvent.Invoke(*this, value);
}
