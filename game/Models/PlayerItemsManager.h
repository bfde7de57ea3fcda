#pragma once
// The one place that changes the player's items and loadout: adding, buying,
// counting videos, upgrading, equipping. Screens never edit entries.
//
// What each operation announces, in order (L = the loadout's itemsChangedEvent):
//   AddItem, new entry (UnlockItem, UnlockGun)  ADD, then save
//   AddItem, existing entry                     nothing, no save
//   BuyItem                                     ADD, save, money saved and announced
//   UseItem, slot filled                        L, USE, save
//   UseItem, entry without a slot               save only
//   UpgradeItemLevel, raised                    upgrade, L, L, save (refused: save only)
//   UpgradeItemStep, stepped                    upgrade, L, L; the caller saves
//   CompleteViewAds, upgrade item               [ADD], upgrade, L, L, save
//   CompleteViewAds, normal, videos missing     [ADD], upgrade, save
//   CompleteViewAds, normal, now owned          [ADD], L, USE, save
//   RemoveItem                                  REMOVE, L, USE, save
//
// Operations take catalog records by pointer: a null item (an id the catalog
// does not know) makes the operation do nothing.
#include <string_view>
#include <vector>

#include "Models/ItemChangingType.h"
#include "engine/core/ListenerList.h"

class ItemData;
class PlayerData;
class PlayerItem;

class PlayerItemsManager {
 public:
  PlayerData* player;  // the profile that owns this manager
  eng::ListenerList<PlayerData&, PlayerItem&, ItemChangingType> itemChangedEvent;
  eng::ListenerList<PlayerData&, PlayerItem&> itemUpgradeEvent;

  PlayerItemsManager(PlayerData* owner, std::vector<const ItemData*> catalogDefaults);

  const std::vector<const ItemData*>& defaultItems() const { return defaultItems_; }

  PlayerItem* GetItem(std::string_view itemId) const;
  bool AddedItem(std::string_view itemId) const;
  bool OwnedItem(std::string_view itemId) const;
  bool IsOpenningItem(std::string_view itemId) const;

  PlayerItem* AddItem(const ItemData* item, bool owned);
  void UnlockItem(std::string_view itemId);
  void UnlockGun();
  void BuyItem(const ItemData* item);
  void UseItem(const ItemData* item);
  void UpgradeItemLevel(const ItemData* itemData);
  void UpgradeItemStep(const ItemData* itemData);
  void CompleteViewAds(const ItemData* itemData);
  void RemoveItem(const ItemData* item);

  std::vector<PlayerItem*> GetOwnItems() const;
  // Catalog items that can still be won: not owned, not a weapon or pet, not
  // being opened; in catalog order.
  std::vector<const ItemData*> GetUnOwnItems() const;
  // A uniformly drawn element of GetUnOwnItems(); null when that is empty.
  const ItemData* GetRandomUnOwnItem() const;

 private:
  // Returns whether the step was taken.
  bool StepAndEquip(PlayerItem& entry, const ItemData* itemData);

  std::vector<const ItemData*> defaultItems_;
};
