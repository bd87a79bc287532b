#pragma once

#include <string>

// Where the asset code reports. Failures go to the standard error stream as
// one line each; some are also noted on the game logger at info level.
namespace AssetLog {

// One line on the standard error stream.
void error(const std::string& line);
// One line on the game logger at info level.
void info(const std::string& line);
// The same text on both.
void errorAndInfo(const std::string& line);

}  // namespace AssetLog
