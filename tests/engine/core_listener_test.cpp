/*
 * Checks the order in which a ListenerList calls back and what happens when a callback changes the
 * list during Invoke. A running Invoke keeps to the listeners it started with, and changes take
 * effect from the next one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ListenerList.h"

using eng::ListenerId;
using eng::ListenerList;

TEST(ListenerList, InvokesInAddOrderAndRemoves) {
  ListenerList<int> list;
  std::vector<std::string> calls;
  list.Add([&](int v) { calls.push_back("a" + std::to_string(v)); });
  ListenerId b = list.Add([&](int v) { calls.push_back("b" + std::to_string(v)); });
  list.Add([&](int v) { calls.push_back("c" + std::to_string(v)); });
  list.Invoke(1);
  list.Remove(b);
  list.Remove(b);  // twice is harmless
  list.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "c1", "a2", "c2"}));
}

TEST(ListenerList, RunningInvokeKeepsTheListItStartedWith) {
  ListenerList<> list;
  std::vector<std::string> calls;
  ListenerId second;
  list.Add([&] {
    calls.push_back("first");
    list.Remove(second);                         // still called this time
    list.Add([&] { calls.push_back("late"); });  // not called this time
  });
  second = list.Add([&] { calls.push_back("second"); });
  list.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  calls.clear();
  // This run adds another "late" listener, which again has to wait for a later Invoke.
  list.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST(ListenerList, CallbackCanRemoveItselfAndClearAll) {
  ListenerList<> list;
  int calls = 0;
  ListenerId self;
  // Captured by reference, because the id is assigned only after Add returns.
  self = list.Add([&] {
    ++calls;
    list.Remove(self);
  });
  list.Invoke();
  list.Invoke();
  EXPECT_EQ(calls, 1);
  list.Add([&] {
    list.Clear();
    ++calls;
  });
  list.Add([&] { ++calls; });
  list.Invoke();  // both run: the clear builds a new (empty) list
  // One call from the self-removing listener, then one from each of the two added after it.
  EXPECT_EQ(calls, 3);
  EXPECT_TRUE(list.Empty());
}
