/*
 * Times a scope: the destructor adds the milliseconds since construction to the shared total under
 * its name, so repeated scopes sum up.
 */
#pragma once
#include <chrono>
#include <map>
#include <string>
namespace guitest {
std::map<std::string, double>& TimingTotals();
struct TimingScope {
    const char* name;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    explicit TimingScope(const char* n) : name(n) {}
    ~TimingScope() { TimingTotals()[name] += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(); }
};
}
