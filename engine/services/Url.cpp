/*
 * Sends addresses to one process-wide, replaceable opener, which starts out as the system's, and
 * reports whether opening succeeded.
 */
#include "engine/services/Url.h"

#include <SDL.h>

#include "engine/core/Log.h"

#ifndef STOWAWAY_APP_ID
#define STOWAWAY_APP_ID "com.stowaway.game"
#endif

namespace eng {
namespace {
// Built on first use and returned by reference, so InstallUrlOpener can replace the opener in
// place.
std::unique_ptr<UrlOpener>& Slot() {
  static std::unique_ptr<UrlOpener> opener = std::make_unique<SystemUrlOpener>();
  return opener;
}
}  // namespace

bool SystemUrlOpener::Open(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  Log::Error("Cannot open " + url + ": " + SDL_GetError());
  return false;
}

bool OpenURL(std::string_view url) {
  if (url.empty()) {
    Log::Warning("OpenURL: no address given");
    return false;
  }
  return Slot()->Open(std::string(url));
}

std::unique_ptr<UrlOpener> InstallUrlOpener(std::unique_ptr<UrlOpener> opener) {
  auto old = std::move(Slot());
  // The slot is refilled even for nullptr, because OpenURL calls through it without a check.
  Slot() = opener ? std::move(opener) : std::make_unique<SystemUrlOpener>();
  return old;
}

std::string_view ApplicationIdentifier() { return STOWAWAY_APP_ID; }

}  // namespace eng
