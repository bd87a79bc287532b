/*
 * Routes asset-code reports: error writes to standard error, info to the game logger, and
 * errorAndInfo does both in that order.
 */
#include "render/assets/asset_log.h"

#include <iostream>

#include "core/log/logger.h"

namespace AssetLog {

void error(const std::string& line) { std::cerr << line << std::endl; }

void info(const std::string& line) { Logger::getLoggerType()->info("{}", line); }

void errorAndInfo(const std::string& line) {
    error(line);
    info(line);
}

}  // namespace AssetLog
