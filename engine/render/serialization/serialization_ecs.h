#pragma once

#include <string>

#include <rapidjson/document.h>

#include "core/api/export.h"
#include "core/ecs/ecs_types.h"

// Entity files: the entities of a scene with their components, as JSON.
//
// An entity document is {"entity": [ {"component": { "default": {...},
// "transform": {...}, ... } }, ... ]}; a file holds either an array of such
// documents (what the game reads) or one document. The component keys, read
// and written in this order, are "default", "transform", "crop", "render",
// "collision", "motion", "logic", "animation", "sound" and "glow".
//
// Every operation works on the one entity store (ECS) and the asset
// manager's texture and mesh lists; the class holds nothing. Main thread
// only.
class OMBRELUNE_API SerializationECS {
public:
    // Reads the file and creates its entities, their scripts and message
    // subscriptions. With isArray the root must be an array of entity
    // documents and the result is the number of documents that created at
    // least one entity; without, the root is one document and the result is
    // the id of the last entity it created. 0 on every failure, after one
    // error line on standard error. Entities created before a failure stay.
    static int loadEntity(const std::string& path, bool isArray);

    // Writes every living entity, one document each, ascending ids, as an
    // array-form entity file.
    static void saveEntity(const std::string& path);
    // Writes the one entity as a single-document entity file.
    static void saveEntity(const std::string& path, unsigned int& entity);
    // Writes an asset list of the textures, sounds and meshes the living
    // entities use, plus every shader, font and script the asset manager
    // knows.
    static void saveEntityAssets(const std::string& path);

    // Creates the entities of one entity document; the id of the last one,
    // or 0 when the document has no "entity" array or it is empty.
    static int ReadEntity(const rapidjson::Value& document);
    // The entity document of one entity.
    static rapidjson::Value WriteEntity(Entity entity, rapidjson::Document::AllocatorType& allocator);
};
