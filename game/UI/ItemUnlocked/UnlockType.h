#pragma once
// Where a won item came from, which decides where its popup leads.
enum class UNLOCK_TYPE : int { TOP_PRIZE = 0, LUCKY_SPIN = 1, DAILY_REWARD = 2 };
