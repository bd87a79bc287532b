/*
 * Turns a std::type_info into a readable name, then builds and throws ComponentError messages that
 * name the operation, the type, the entity and the problem.
 */
#include "core/ecs/ecs_error.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

ComponentError::~ComponentError() = default;

std::string componentTypeName(const std::type_info& type) {
    int status = 0;
    // The demangled buffer is allocated with malloc, hence std::free as its deleter. On failure
    // the raw mangled name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    if (status == 0 && demangled) return demangled.get();
    return type.name();
}

void throwComponentError(const char* operation, const std::type_info& type, Entity e, const char* problem) {
    const std::string name = componentTypeName(type);
    // Example: ("get", Transform, 4, "has no") gives "get<Transform>: entity 4 has no Transform
    // component".
    throw ComponentError(std::string(operation) + "<" + name + ">: entity " + std::to_string(e) + " " +
                         problem + " " + name + " component");
}

void throwUnregisteredComponent(const char* operation, const std::type_info& type, Entity e) {
    const std::string name = componentTypeName(type);
    std::string message = std::string(operation) + "<" + name + ">: component type " + name + " is not registered";
    if (e != NO_ENTITY) message += " (entity " + std::to_string(e) + ")";
    throw ComponentError(message);
}
