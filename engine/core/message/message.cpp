/*
 * Defines the message constructors and destructors: each subclass passes its type on to Message,
 * and the virtual destructor makes the classes polymorphic, so typeid on a Message reference
 * reports the dynamic class.
 */
#include "core/message/message.h"

Message::Message(MESSAGE_TYPE type) : mType(type) {}
Message::~Message() = default;

InputMessage::InputMessage(MESSAGE_TYPE type) : Message(type) {}
InputMessage::~InputMessage() = default;

CollisionMessage::CollisionMessage(MESSAGE_TYPE type) : Message(type) {}
CollisionMessage::~CollisionMessage() = default;

SoundMessage::SoundMessage(MESSAGE_TYPE type) : Message(type) {}
SoundMessage::~SoundMessage() = default;

AnimationMessage::AnimationMessage() : Message(MSG_SET_ANIMATION) {}
AnimationMessage::~AnimationMessage() = default;
