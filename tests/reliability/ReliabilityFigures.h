#pragma once

#include <string>

// Figures a reliability test measured (kills survived, writes checked, faults injected), one
// "name value" line each, appended to reliability-figures.txt beside the test program, where
// scripts/test gathers them into the reliability report.
class ReliabilityFigures {
public:
    static void Record(const std::string& name, long long value);
};
