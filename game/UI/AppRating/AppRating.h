#pragma once
// Opens the game's page in the app store. The address is a setting of the
// build: the text resource "GameData/StorePage" when the build ships one,
// otherwise the store's product page for the application identifier; every
// "{0}" in it stands for that identifier. Only an https address of that form
// is ever opened.
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

class AppRating : public eng::Component {
 public:
  static constexpr const char* kStorePageResource = "GameData/StorePage";
  static constexpr const char* kDefaultStorePage = "https://play.google.com/store/apps/details?id={0}";

  std::string iOSAppID;  // not read in this build

  void Start() override;
  void Open();
  const std::string& url() const { return url_; }

  // The address formed from `pattern` and `appId`, or empty when the result
  // is not a plain https address naming the application.
  static std::string StoreAddress(std::string_view pattern, std::string_view appId);

 private:
  std::string url_;
};
