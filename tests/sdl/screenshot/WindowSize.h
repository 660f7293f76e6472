#pragma once

#include <gtest/gtest.h>

#include <string>

// A window size the screenshot tests run at, and its name in the test's title ("540x960").
struct WindowSize {
    int width;
    int height;
};

inline std::string SizeName(const ::testing::TestParamInfo<WindowSize>& size) {
    return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
}
