// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

// Every window test class registers itself here; one program runs them all.
using UiTestFactory = std::function<std::unique_ptr<QObject>()>;

inline std::vector<UiTestFactory>& uiTestFactories() {
  static std::vector<UiTestFactory> factories;
  return factories;
}

#define REGISTER_UI_TEST(Class)                                            \
  static const bool registered_##Class = [] {                              \
    uiTestFactories().push_back([] { return std::make_unique<Class>(); }); \
    return true;                                                           \
  }()
