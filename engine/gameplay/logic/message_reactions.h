#pragma once

// The reactions that the message table gives in a line rather than by a
// named handler. Each acts on the message's receiver, which the delivery
// rule has already settled, and ignores a message of another class than the
// one its type is posted as.
#include "core/message/message.h"

namespace MessageReactions {

void PlayerScale(Message& message);
void PlayerAddRotation(Message& message);
void Hover(Message& message);
void PlaySound(Message& message);
void StopSound(Message& message);
void SetAnimation(Message& message);
void HideInstructions(Message& message);
void ShowXMark(Message& message);
void CallEvent(Message& message);
void GlitchLevel(Message& message);
void GlitchFixSound(Message& message);
void GlitchLevelSound(Message& message);

}  // namespace MessageReactions
