#pragma once
// Global, parameterless events of the start screen. Nothing listens to them
// yet; invoking one without listeners does nothing.
#include "Utilities/UI/EventCaller.h"

class EventsConfig {
 public:
  class UI {
   public:
    using Caller = EventCaller<>;
    // Raised by the weapon-upgrade button before the upgrade screen opens.
    static Caller& upgradeItemsEvent();
    // Raised by the change-character-items button.
    static Caller& changeCharacterItemsEvent();
  };
};
