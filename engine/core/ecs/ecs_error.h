#pragma once

#include <stdexcept>
#include <string>
#include <typeinfo>

#include "core/api/export.h"
#include "core/ecs/ecs_types.h"

// Raised when a component is misused: read or removed where the entity has
// none, added twice, or used before its type was registered.
class OMBRELUNE_API ComponentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    ~ComponentError() override;
};

// The readable name of a type, for error messages ("Transform").
OMBRELUNE_API std::string componentTypeName(const std::type_info& type);

// Throws ComponentError "<operation><Type>: entity <e> <problem>".
[[noreturn]] OMBRELUNE_API void throwComponentError(const char* operation, const std::type_info& type,
                                                    Entity e, const char* problem);
// Throws ComponentError "<operation><Type>: component type <Type> is not
// registered", naming the entity too unless it is NO_ENTITY.
[[noreturn]] OMBRELUNE_API void throwUnregisteredComponent(const char* operation, const std::type_info& type,
                                                           Entity e = NO_ENTITY);
