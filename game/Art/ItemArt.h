#pragma once
// Registers every picture of the items, drawn in code: the worn models
// ("Art/Hat/<n>", "Art/Pet/<n>", "Art/Skin/<n>", "Art/Weapon/<id>/<level>"),
// the shop's card and tab pictures ("UI/Shop/<name>", also under the item's
// id), the upgrade pictures ("UI/Upgrade/<id>/<level>") and the two card
// frames ("UI/frame1", "UI/frame2"), and the shop tab backgrounds ("UI/Shop/tab",
// "UI/Shop/tab selected").
namespace game::art {
void RegisterItemArt();
}
