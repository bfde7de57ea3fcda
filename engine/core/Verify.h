#pragma once
// Kept values checked. A build configured with -DSTOWAWAY_VERIFY_CACHES=ON
// (the default of a Debug build; the test command's sanitizer build turns it
// on) works out every kept value afresh beside the kept one, each time it is
// used, and stops the program naming the kept value when the two differ: a
// missed invalidation shows in the first frame it matters, in every test
// that plays. Other builds compile the checks away.
#include <cstring>
#include <string_view>

namespace eng {

#ifdef STOWAWAY_VERIFY_CACHES
inline constexpr bool kVerifyCaches = true;
#else
inline constexpr bool kVerifyCaches = false;
#endif

// Logs "kept value '<cache>' differs from the one worked out afresh: <what>"
// as an error and aborts.
[[noreturn]] void KeptValueWrong(std::string_view cache, std::string_view what);

// Stops naming `cache` unless the kept value equals the fresh one.
template <class T>
void VerifyKept(std::string_view cache, const T& kept, const T& fresh, std::string_view what = {}) {
  if constexpr (kVerifyCaches) {
    if (!(kept == fresh)) KeptValueWrong(cache, what);
  }
}

// The same, to the bit (floating-point values kept from the same work).
template <class T>
void VerifyKeptBits(std::string_view cache, const T& kept, const T& fresh, std::string_view what = {}) {
  if constexpr (kVerifyCaches) {
    if (std::memcmp(&kept, &fresh, sizeof(T)) != 0) KeptValueWrong(cache, what);
  }
}

}  // namespace eng
