#pragma once

// A converter program run over one file: the file is written into a private
// temporary folder of the run's own (mode 0700, removed afterwards with all
// the program left in it), the program is started without a shell with its
// arguments as a list, and is stopped when the time limit runs out.

#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace platform {

struct ConverterPaths {
  std::string folder;  // the private folder
  std::string input;   // the input file in it
};

struct ConverterRun {
  std::string program;    // searched along PATH
  std::string inputName;  // the input's file name in the folder
  // The program's arguments, given the paths.
  std::function<std::vector<std::string>(const ConverterPaths&)> arguments;
  // The file the program makes, given the paths.
  std::function<std::string(const ConverterPaths&)> output;
  std::chrono::milliseconds timeLimit = std::chrono::minutes(2);
};

// kImageSuccess with the output file's bytes; kImageConverterMissing when the
// program is not installed; kImageBadFormat when it failed, ran out of time
// or made no output; kImageFileWriteError when the folder could not be made.
int RunConverter(std::span<const std::uint8_t> input, const ConverterRun& run, std::string& output);

}  // namespace platform
