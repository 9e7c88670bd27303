/*
 * Keeps named millisecond totals in one shared map and prints them to stderr as one line when a
 * test ends. The listener clears the map at each test's start.
 */
#include "TimingProbe.h"
#include <cstdio>
#include <gtest/gtest.h>
namespace guitest {
std::map<std::string, double>& TimingTotals() { static std::map<std::string, double> t; return t; }
namespace {
class TimingListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { TimingTotals().clear(); }
    void OnTestEnd(const ::testing::TestInfo& info) override {
        std::string line = std::string("[timing] ") + info.test_suite_name() + "." + info.name();
        for (auto& [k, v] : TimingTotals()) line += " " + k + "=" + std::to_string(int(v));
        std::fprintf(stderr, "%s\n", line.c_str());
    }
};
// Runs during static initialisation, before the tests; gtest takes ownership of the listener.
const bool kRegistered = [] { ::testing::UnitTest::GetInstance()->listeners().Append(new TimingListener); return true; }();
}
}
