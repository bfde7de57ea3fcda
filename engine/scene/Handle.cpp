/*
 * Drops one token's count; the last holder frees the block.
 */
#include "engine/scene/Handle.h"

namespace eng {

void LifeToken::Release() {
  Block* b = std::exchange(block_, nullptr);
  if (b && --b->refs == 0) delete b;
}

}  // namespace eng
