#pragma once


// Makes message delivery hand each reached entity's Logic the message
// (Logic::HandleMessage). Part of the engine's start-up.
void installLogicMessageHandling();
