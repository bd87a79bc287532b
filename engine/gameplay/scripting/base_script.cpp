/*
 * Keeps the owner entity id passed at construction; the defaulted copy operations carry it over,
 * and getOwner only reads it.
 */
#include "gameplay/scripting/base_script.h"

BaseScript::BaseScript(unsigned owner) : mOwner(owner) {}

BaseScript::BaseScript(const BaseScript& other) = default;

BaseScript& BaseScript::operator=(const BaseScript& other) = default;

BaseScript::~BaseScript() = default;

unsigned BaseScript::getOwner() const {
    return mOwner;
}
