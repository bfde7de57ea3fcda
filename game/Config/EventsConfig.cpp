/*
 * Each event is built on its first call and shared by later callers.
 */
#include "Config/EventsConfig.h"

EventsConfig::UI::Caller& EventsConfig::UI::upgradeItemsEvent() {
  static Caller caller;
  return caller;
}

EventsConfig::UI::Caller& EventsConfig::UI::changeCharacterItemsEvent() {
  static Caller caller;
  return caller;
}
