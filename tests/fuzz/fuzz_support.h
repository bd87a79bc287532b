#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Drops every message subscription the last input made.
void fuzzResetMessages();

// A private file for the readers that take a path: in memory (/dev/shm) when
// the machine has it, since writing each input to a disk-backed /tmp costs
// more than the read itself; one file per process and reader.
std::string fuzzInputPath(const std::string& reader);

// Writes one input to the reader's private file (made on first use) and
// returns the file's path.
const std::string& fuzzWriteInput(const std::string& reader, const std::uint8_t* data, std::size_t size);
