#include "UI/AppRating/AppRating.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/services/Url.h"

namespace {

std::string Trimmed(std::string_view s) {
  // The cast matters: isspace is undefined for negative char values.
  auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return std::string(s);
}

// Letters, digits, dots and underscores: what store identifiers are made of.
bool PlainIdentifier(std::string_view id) {
  return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '_';
  });
}

}  // namespace

std::string AppRating::StoreAddress(std::string_view pattern, std::string_view appId) {
  const std::string_view kScheme = "https://";
  // "{0}" stands for the game's identifier; an address without it is the
  // store page itself and is used as it is.
  const bool placeholder = pattern.find("{0}") != std::string_view::npos;
  if (placeholder && !PlainIdentifier(appId)) return {};
  std::string out;
  for (std::size_t i = 0; i < pattern.size();) {
    if (pattern.compare(i, 3, "{0}") == 0) {
      out.append(appId);
      i += 3;
    } else {
      out.push_back(pattern[i++]);
    }
  }
  if (out.compare(0, kScheme.size(), kScheme) != 0 || out.size() == kScheme.size()) return {};
  // No spaces, quotes or control characters: nothing a shell or browser could
  // read as more than one address.
  const bool clean = std::all_of(out.begin(), out.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u > 32 && u < 127 && c != '"' && c != '\'' && c != '<' && c != '>' && c != '\\' && c != '`';
  });
  return clean ? out : std::string{};
}

void AppRating::Start() {
  const std::optional<std::string> configured = eng::Resources::LoadText(kStorePageResource);
  // A text file often ends in a line break, which StoreAddress would refuse as a control
  // character.
  const std::string pattern = configured ? Trimmed(*configured) : std::string(kDefaultStorePage);
  url_ = StoreAddress(pattern, eng::ApplicationIdentifier());
  if (url_.empty()) eng::Log::Error("Store page address is not a valid https address: " + pattern);
}

void AppRating::Open() {
  if (url_.empty()) {
    eng::Log::Warning("Unable to open URL, invalid OS");
    return;
  }
  eng::OpenURL(url_);
}
