#pragma once
/// \file
/// What the model loader's translation units share: tinygltf's declarations
/// (Model.cpp builds it) and the accessor readers. Not for use outside them.
#include <tiny_gltf.h>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "engine/render/Model.h"

namespace Engine::Gltf {

inline const glm::mat4 MirrorX = glm::scale(glm::mat4(1), glm::vec3(-1, 1, 1));

// Where an accessor's elements of `elementSize` bytes lie: the first and the step between them,
// checked against its buffer view and buffer.
bool Elements(const tinygltf::Model& g, const tinygltf::Accessor& a, const std::string& name,
              size_t elementSize, const unsigned char*& first, size_t& stride, std::string& error);
// One accessor read as floats, `width` per element; integer colours are normalised.
bool ReadFloats(const tinygltf::Model& g, int index, int width, std::vector<float>& out,
                std::string& error);
// JOINTS_0 and WEIGHTS_0 of a skinned primitive of `count` vertices, checked against the skin.
bool ReadSkinVertices(const tinygltf::Model& g, const tinygltf::Primitive& p, size_t count,
                      size_t jointCount, std::vector<SkinVertex>& out, std::string& error);
// The skin `index` into model.skin; `nodeOf` maps the file's nodes to the model's (-1: unused).
bool ReadSkin(const tinygltf::Model& g, int index, const std::vector<int>& nodeOf, Model& model,
              std::string& error);
// Every animation into model.clips.
bool ReadAnimations(const tinygltf::Model& g, const std::vector<int>& nodeOf, Model& model,
                    std::string& error);

}  // namespace Engine::Gltf
