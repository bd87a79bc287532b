#pragma once

// Drops every message subscription the last input made.
void fuzzResetMessages();
