#pragma once
// The base of every screen and list entry that shows one record (its model).
// Assigning a model detaches the old one and applies the new one, every time,
// even for the same record. Views with one-time set-up put it in ExecInitUI,
// which InitUI runs exactly once, before the first model is applied or at the
// view's first frame, whichever comes first.
//
// Models are records owned elsewhere (the configuration hub, the catalog);
// a view only points at them.
#include "engine/scene/Component.h"

template <class T>
class ModelView : public eng::Component {
 public:
  T* model() const { return _model; }
  void SetModel(T* value) {
    RemoveModel(_model);
    _model = value;
    ApplyModel(_model);
  }

  void InitUI() {
    if (uiInitialized) return;
    ExecInitUI();
    uiInitialized = true;
  }

 protected:
  virtual void ExecInitUI() {}
  virtual void RemoveModel(T* /*model*/) {}
  virtual void ApplyModel(T* /*model*/) { InitUI(); }
  // Lets go of a record its owner is about to replace, applying nothing, so
  // the view never points at a record that is gone.
  void ForgetModel() { _model = nullptr; }

  bool uiInitialized = false;

 private:
  T* _model = nullptr;
};
