#pragma once
// Pictures of the reward screens drawn in code: a shop picture for every
// catalog item ("UI/Shop/<id>" and "UI/Shop/<name>"), the weapons' first
// upgrade pictures, the skill icons of the unlock popup, chests, stars and the
// video badge. A picture the content already has is left alone.
namespace game {
void RegisterRewardSprites();
}
