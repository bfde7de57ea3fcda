#pragma once
// The loss after the crew finished every task.
#include "Level/LossSceneManager.h"

class ReportSceneManager : public LossSceneManager {};
