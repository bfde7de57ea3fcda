#pragma once
// Opening web pages (the store page, from the rate-us popup) and the
// application's identifier. The opener is replaceable: headless runs and
// tests install a RecordingUrlOpener so nothing starts a browser.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual bool Open(const std::string& url) = 0;
};

// Hands the address to the system's browser (SDL_OpenURL).
class SystemUrlOpener final : public UrlOpener {
 public:
  bool Open(const std::string& url) override;
};

// Keeps the addresses instead of opening them.
class RecordingUrlOpener final : public UrlOpener {
 public:
  bool Open(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  std::vector<std::string> opened;
};

// Opens through the installed opener (the system's, until another is
// installed). An empty address is logged and refused.
bool OpenURL(std::string_view url);
// Replaces the opener; returns the previous one. nullptr restores the system's.
std::unique_ptr<UrlOpener> InstallUrlOpener(std::unique_ptr<UrlOpener> opener);

// The identifier the game is published under (a build setting,
// STOWAWAY_APP_ID), as store addresses need it.
std::string_view ApplicationIdentifier();

}  // namespace eng
