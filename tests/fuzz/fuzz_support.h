#pragma once

#include <string>

// Drops every message subscription the last input made.
void fuzzResetMessages();

// A private file for the readers that take a path: in memory (/dev/shm) when
// the machine has it, since writing each input to a disk-backed /tmp costs
// more than the read itself; one file per process and reader.
std::string fuzzInputPath(const std::string& reader);
