#include "engine/core/PersistentStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

void FlushPersistentStorage() {
#ifdef __EMSCRIPTEN__
  // The page's flush (web/shell.html) runs one write at a time and says
  // once when the browser keeps nothing (a private window).
  EM_ASM({
    if (Module.flushSaves) Module.flushSaves();
  });
#endif
}

}  // namespace eng
