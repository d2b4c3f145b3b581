// glTF binary models: small files made here for the loader's rules and errors, the shipped
// models through the asset system and the templates, and the shipped files against their
// Blender scripts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <glm/gtc/type_ptr.hpp>

#include "engine/assets/Assets.h"
#include "engine/render/Model.h"
#include "support/EngineFixture.h"

namespace {

using Engine::Model;

// Copies the value in the host's byte order. The format wants little-endian numbers, so this holds
// on little-endian machines.
void Append32(std::string& s, uint32_t v) {
  s.append(reinterpret_cast<const char*>(&v), 4);
}

// A .glb of `json` and an optional binary chunk, padded as the format asks.
std::string MakeGlb(std::string json, std::string bin) {
  while (json.size() % 4) json += ' ';
  while (bin.size() % 4) bin += '\0';
  // The 12-byte header is the magic word, version 2 and the length of the whole file. Both chunks
  // must already be padded here, because the lengths written below include the padding.
  std::string out = "glTF";
  Append32(out, 2);
  // Each chunk adds 8 bytes for its own length and type. An empty `bin` leaves out the whole
  // second chunk, header included.
  Append32(out, static_cast<uint32_t>(12 + 8 + json.size() + (bin.empty() ? 0 : 8 + bin.size())));
  Append32(out, static_cast<uint32_t>(json.size()));
  out += "JSON" + json;
  if (!bin.empty()) {
    Append32(out, static_cast<uint32_t>(bin.size()));
    // The explicit length 4 keeps the zero byte that ends the chunk's type; built from the plain
    // literal, the string would stop after three letters.
    out += std::string("BIN\0", 4) + bin;
  }
  return out;
}

// One triangle facing +z in glTF's space: positions, normals, three 16-bit indices.
std::string TriangleBin() {
  // Nine floats of positions come first, then nine of normals, so the normals start at byte 36 and
  // the block is 72 bytes long. TriangleJson repeats these offsets and must change along with this
  // data.
  const float data[] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1, 0, 0, 1};
  // The fourth index is padding that brings the block to 8 bytes and the buffer to 80; the
  // accessor's count of 3 leaves it unread.
  const uint16_t idx[] = {0, 1, 2, 0};
  std::string bin(reinterpret_cast<const char*>(data), sizeof data);
  return bin + std::string(reinterpret_cast<const char*>(idx), sizeof idx);
}

// The triangle's file with `positionType` for POSITION and `buffer` as the buffer entry.
std::string TriangleJson(const std::string& positionType = "VEC3",
                         const std::string& buffer = R"({"byteLength": 80})") {
  // The mesh hangs on the child node while the translation sits on its parent, so the vertices
  // come out right only if the loader walks the hierarchy.
  return R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
    "nodes": [{"name": "Root", "translation": [1, 2, 3], "children": [1]},
              {"name": "Tri", "mesh": 0}],
    "meshes": [{"name": "Tri", "primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1},
                                               "indices": 2, "material": 0}]}],
    "materials": [{"pbrMetallicRoughness": {"baseColorFactor": [0.2140, 1, 0, 1]}}],
    "buffers": [)" +
         buffer + R"(],
    "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 72},
                    {"buffer": 0, "byteOffset": 72, "byteLength": 8}],
    "accessors": [{"bufferView": 0, "byteOffset": 0, "componentType": 5126, "count": 3,
                   "type": ")" +
         positionType + R"("},
                  {"bufferView": 0, "byteOffset": 36, "componentType": 5126, "count": 3,
                   "type": "VEC3"},
                  {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"}]})";
}

// Follows one valid file through the loader: nodes keep their order and parent links, while
// vertices arrive already moved by their nodes and flipped in x.
TEST(ModelTest, TinyMeshImportsMirroredWithItsHierarchyAndColour) {
  std::string error;
  auto model = Model::Decode("Models/Tri.glb", MakeGlb(TriangleJson(), TriangleBin()), error);
  ASSERT_TRUE(model) << error;

  ASSERT_EQ(model->nodes.size(), 2u);
  EXPECT_EQ(model->nodes[0].name, "Root");
  EXPECT_EQ(model->nodes[0].parent, -1);
  EXPECT_EQ(model->nodes[1].parent, 0);
  EXPECT_EQ(model->nodes[1].mesh, 0);

  const Engine::Mesh& m = *model->mesh;
  ASSERT_EQ(m.vertices.size(), 3u);
  ASSERT_EQ(m.indices.size(), 3u);
  // x mirrored, the parent's translation (mirrored too) applied.
  EXPECT_EQ(m.vertices[1].position, glm::vec3(-1 - 1, 2, 3));
  // The file's (0, 1, 0) moved by (1, 2, 3) is (1, 3, 3), and the mirror makes it (-1, 3, 3).
  EXPECT_EQ(m.vertices[2].position, glm::vec3(-1, 3, 3));
  EXPECT_EQ(m.vertices[0].normal, glm::vec3(0, 0, 1));
  // Front faces still face their normal under the engine's winding rule.
  const glm::vec3 a = m.vertices[m.indices[0]].position, b = m.vertices[m.indices[1]].position,
                  c = m.vertices[m.indices[2]].position;
  // Mirroring one axis reverses a triangle's winding. With the file's index order kept, the edges
  // would be (-1, 0, 0) and (0, 1, 0), their cross product (0, 0, -1) and this dot product -1, so
  // the loader has to reorder the indices.
  EXPECT_GT(glm::dot(glm::cross(b - a, c - a), m.vertices[0].normal), 0);
  // Linear 0.214 is sRGB 0.5.
  ASSERT_EQ(model->materials.size(), 1u);
  EXPECT_NEAR(model->materials[0].color.r, 0.5f, 0.002f);
  // The material's base colour is also written into the vertices, after the same conversion to
  // sRGB.
  EXPECT_NEAR(m.vertices[0].colour.r, 0.5f, 0.002f);
  EXPECT_NEAR(m.vertices[0].colour.g, 1.0f, 1e-5f);
}

TEST(ModelTest, BrokenFilesGiveAnErrorNamingTheFile) {
  const std::string bin = TriangleBin();
  // Each entry breaks one thing in an otherwise usable input. MakeGlb computes its lengths from
  // what it is given, so the short buffer sits in a well-formed container and disagrees only with
  // the 80 bytes its JSON declares, while the truncated file is cut after packing and contradicts
  // its own header.
  const struct {
    const char* what;
    std::string bytes;
    const char* says;
  } cases[] = {
      {"not glTF", "just some text, not a model", "not a readable glTF binary file"},
      {"truncated", MakeGlb(TriangleJson(), bin).substr(0, 40), "not a readable glTF"},
      {"missing buffer",
       MakeGlb(TriangleJson("VEC3", R"({"byteLength": 80, "uri": "gone.bin"})"), ""), "gone.bin"},
      {"wrong accessor type", MakeGlb(TriangleJson("VEC2"), bin),
       "POSITION: accessor 0 has 2 components, expected 3"},
      {"buffer too short", MakeGlb(TriangleJson(), bin.substr(0, 40)), "not a readable glTF"},
      {"no scene", MakeGlb(R"({"asset": {"version": "2.0"}})", ""), "the file has no scene"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(Model::Decode("Models/Broken.glb", c.bytes, error)) << c.what;
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // message begins with the file's name.
    EXPECT_EQ(error.rfind("Models/Broken.glb: ", 0), 0u) << c.what << ": " << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
  }
}

// Two bones and one triangle: the root joint "Arm" holds the two lower corners, its child
// "Forearm" (one unit up) the top one. The clip "Bend" turns the forearm 90 degrees about z
// (linear) and moves the arm one unit along x at 0.5 s (step).
std::string SkinBin() {
  std::string bin;
  // Appends raw floats to `bin`, so the order of the calls below fixes the byte offsets that
  // SkinFile::Json names.
  auto floats = [&](std::initializer_list<float> v) {
    for (float f : v) bin.append(reinterpret_cast<const char*>(&f), 4);
  };
  floats({0, 0, 0, 1, 0, 0, 0, 2, 0});  // 0: positions
  floats({0, 0, 1, 0, 0, 1, 0, 0, 1});  // 36: normals
  // Four joint slots for each vertex, as indices into the skin's joint list and not into the
  // nodes. Only the third vertex names joint 1; with the weights below, the first slot carries the
  // full weight and the other three count for nothing.
  const uint8_t joints[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
  bin.append(reinterpret_cast<const char*>(joints), sizeof joints);  // 72
  floats({1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0});                      // 84: weights
  // The fourth index is padding again: 132 + 8 puts the matrices at byte 140, a multiple of four
  // as floats need.
  const uint16_t idx[] = {0, 1, 2, 0};
  bin.append(reinterpret_cast<const char*>(idx), sizeof idx);  // 132
  floats({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});    // 140: IBM 0
  // Matrices are stored column by column, so the translation is in the last four floats: one unit
  // down, the inverse of the forearm's rest position.
  floats({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1});   // IBM 1
  floats({0, 1});                                              // 268: times
  // Quaternions in x, y, z, w order: no turn, then 90 degrees about z, where both z and w are the
  // sine and cosine of 45 degrees, 0.7071.
  floats({0, 0, 0, 1, 0, 0, 0.70710678f, 0.70710678f});        // 276: rotations
  floats({0, 0.5f});                                           // 308: times
  floats({0, 0, 0, 1, 0, 0});                                  // 316: moves
  return bin;                                                  // 340
}

// Describes the bytes of SkinBin as glTF JSON. The defaults give a valid file, and a test
// overwrites one field to break just that part. The strings are pasted in as they are, so each
// must be a valid JSON fragment for its place.
struct SkinFile {
  std::string jointsType = "VEC4";
  std::string attributes = R"("POSITION": 0, "NORMAL": 1, "JOINTS_0": 2, "WEIGHTS_0": 3)";
  std::string skinJoints = "[0, 1]";
  std::string interpolation = "LINEAR";
  std::string Json() const {
    // A single buffer view spans all 340 bytes and every accessor carries its own offset into it.
    // The skinned mesh has a root node of its own beside the arm, so it is tied to the joints by
    // the skin and not by the hierarchy.
    return R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0, 2]}],
    "nodes": [{"name": "Arm", "children": [1]},
              {"name": "Forearm", "translation": [0, 1, 0]},
              {"name": "Skin", "mesh": 0, "skin": 0}],
    "meshes": [{"name": "Skin", "primitives": [{"attributes": {)" +
           attributes + R"(}, "indices": 4}]}],
    "skins": [{"name": "Rig", "joints": )" +
           skinJoints + R"(, "inverseBindMatrices": 5}],
    "animations": [{"name": "Bend",
      "samplers": [{"input": 6, "output": 7, "interpolation": ")" +
           interpolation + R"("},
                   {"input": 8, "output": 9, "interpolation": "STEP"}],
      "channels": [{"sampler": 0, "target": {"node": 1, "path": "rotation"}},
                   {"sampler": 1, "target": {"node": 0, "path": "translation"}}]}],
    "buffers": [{"byteLength": 340}],
    "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 340}],
    "accessors": [
      {"bufferView": 0, "byteOffset": 0, "componentType": 5126, "count": 3, "type": "VEC3"},
      {"bufferView": 0, "byteOffset": 36, "componentType": 5126, "count": 3, "type": "VEC3"},
      {"bufferView": 0, "byteOffset": 72, "componentType": 5121, "count": 3, "type": ")" +
           jointsType + R"("},
      {"bufferView": 0, "byteOffset": 84, "componentType": 5126, "count": 3, "type": "VEC4"},
      {"bufferView": 0, "byteOffset": 132, "componentType": 5123, "count": 3, "type": "SCALAR"},
      {"bufferView": 0, "byteOffset": 140, "componentType": 5126, "count": 2, "type": "MAT4"},
      {"bufferView": 0, "byteOffset": 268, "componentType": 5126, "count": 2, "type": "SCALAR"},
      {"bufferView": 0, "byteOffset": 276, "componentType": 5126, "count": 2, "type": "VEC4"},
      {"bufferView": 0, "byteOffset": 308, "componentType": 5126, "count": 2, "type": "SCALAR"},
      {"bufferView": 0, "byteOffset": 316, "componentType": 5126, "count": 2, "type": "VEC3"}]})";
  }
};

TEST(ModelTest, TwoBoneSkinImportsItsJointsWeightsAndClip) {
  std::string error;
  // Json and SkinBin must go together, since the accessors are only meaningful for that exact
  // layout.
  auto model = Model::Decode("Models/Arm.glb", MakeGlb(SkinFile().Json(), SkinBin()), error);
  ASSERT_TRUE(model) << error;
  ASSERT_TRUE(model->skinned());
  ASSERT_EQ(model->skin.joints.size(), 2u);
  EXPECT_EQ(model->NodePath(model->skin.joints[0]), "Arm");
  EXPECT_EQ(model->NodePath(model->skin.joints[1]), "Arm/Forearm");
  // The inverse bind matrix of the forearm undoes its one unit up.
  EXPECT_EQ(glm::vec3(model->skin.inverseBind[1][3]), glm::vec3(0, -1, 0));

  // Skinned vertices stay in bind space, mirrored, with their joints and weights.
  const Engine::Mesh& m = *model->mesh;
  ASSERT_EQ(m.skin.size(), 3u);
  // The file's (1, 0, 0) with x flipped. Moving it by a node as well would apply that transform
  // twice once the joints pose the mesh.
  EXPECT_EQ(m.vertices[1].position, glm::vec3(-1, 0, 0));
  EXPECT_EQ(m.skin[0].joints.x, 0);
  EXPECT_EQ(m.skin[2].joints.x, 1);
  EXPECT_EQ(m.skin[2].weights, glm::vec4(1, 0, 0, 0));

  const Engine::AnimationClip* bend = model->FindClip("Bend");
  ASSERT_TRUE(bend);
  // The clip lasts as long as its longest channel: the rotation ends at 1 s, the move already at
  // 0.5 s.
  EXPECT_FLOAT_EQ(bend->length, 1);
  ASSERT_EQ(bend->curves.size(), 2u);
  const Engine::ClipCurve& turn = bend->curves[0];
  EXPECT_EQ(turn.path, "Arm/Forearm");
  EXPECT_EQ(turn.property, Engine::ClipProperty::LocalRotation);
  const Engine::ClipCurve& move = bend->curves[1];
  EXPECT_EQ(move.property, Engine::ClipProperty::LocalPosition);
  // The turn must follow the arc at even speed: at 0.25 s it is a quarter of -90 degrees, so z is
  // sin(-11.25 degrees), about -0.195, where a normalised straight blend of the keys would give
  // about -0.187 and fail. The step curve holds 0 until its key at 0.5 s and takes -1 at that very
  // moment. The sample at 2 s lies past the end and expects the last key, not a repeat.
  const struct {
    float time;
    float degrees;  // about z, mirrored: the turn runs the other way
    float x;
  } samples[] = {{0, 0, 0}, {0.25f, -22.5f, 0}, {0.5f, -45, -1}, {0.75f, -67.5f, -1}, {2, -90, -1}};
  for (const auto& s : samples) {
    const glm::vec4 q = turn.Sample(s.time);
    // A quaternion holds the sine and cosine of half the angle. The signs matter here: the negated
    // quaternion is the same rotation but would fail.
    EXPECT_NEAR(q.z, std::sin(glm::radians(s.degrees) / 2), 1e-4f) << s.time;
    EXPECT_NEAR(q.w, std::cos(glm::radians(s.degrees) / 2), 1e-4f) << s.time;
    EXPECT_FLOAT_EQ(move.Sample(s.time).x, s.x) << s.time;
  }
}

TEST(ModelTest, BrokenSkinsGiveAnErrorNamingTheFile) {
  SkinFile noJoints, wrongType, tooMany, cubic;
  noJoints.attributes = R"("POSITION": 0, "NORMAL": 1, "WEIGHTS_0": 3)";
  wrongType.jointsType = "VEC2";
  // Leaves 32 gaps of three characters after the first joint, and the loop fills each with another
  // ", 1". That makes 33 joints, one over the limit. The file still has only two bind matrices, so
  // the joint count has to be reported ahead of that mismatch.
  tooMany.skinJoints = "[0" + std::string(32 * 3, ' ') + "]";
  for (int i = 0; i < 32; ++i) tooMany.skinJoints.replace(2 + i * 3, 3, ", 1");
  cubic.interpolation = "CUBICSPLINE";
  const struct {
    // Only a reference is kept, so the four files above must outlive the table.
    const char* what;
    const SkinFile& file;
    const char* says;
  } cases[] = {
      {"missing joints accessor", noJoints, "primitive 0: is skinned but has no JOINTS_0"},
      {"wrong joints type", wrongType, "JOINTS_0: accessor 2 is not VEC4"},
      {"too many joints", tooMany, "skin 'Rig' has 33 joints; at most 32 are supported"},
      {"cubic spline", cubic, "CUBICSPLINE interpolation, which is not supported"},
  };
  for (const auto& c : cases) {
    std::string error;
    // The binary part is the same good one for every case, which leaves the JSON as the sole cause
    // of the error.
    EXPECT_FALSE(Model::Decode("Models/Arm.glb", MakeGlb(c.file.Json(), SkinBin()), error))
        << c.what;
    EXPECT_EQ(error.rfind("Models/Arm.glb: ", 0), 0u) << c.what << ": " << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
  }
}

class ShippedModelTest : public TestSupport::EngineFixture {};

TEST_F(ShippedModelTest, CoinIsSizedAsThePrimitiveItReplaced) {
  Engine::LoadHandle h = Engine::Assets::LoadSync("Models/Coin.glb");
  ASSERT_EQ(h.Status(), Engine::LoadStatus::Succeeded) << h.error();
  // A successful load does not yet prove the type, so the pointer is checked before use.
  const Model* coin = h.As<Model>();
  ASSERT_TRUE(coin);
  // Sized as the coin it replaced: 0.7 across, facing along the road.
  const Engine::Bounds b = coin->mesh->ComputeBounds();
  EXPECT_NEAR(b.size.x, 0.7f, 0.01f);
  EXPECT_NEAR(b.size.y, 0.7f, 0.01f);
  EXPECT_LT(b.size.z, 0.2f);

  // Comes after the last use of `coin`, which was obtained through this handle.
  h.Release();
}

// Binary mode keeps the bytes unchanged on every platform. A file that cannot be opened gives an
// empty string, so the failure shows up later as a decoding error.
std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Joints, inverse bind matrices and clips, each clip's curves sampled at a few times.
void ExpectSameSkinAndClips(const Model& fresh, const Model& shipped, const std::string& name) {
  // The sizes are asserted before the loops because these index both models with one counter. A
  // failed ASSERT returns from this function only, and the caller carries on with its next model.
  ASSERT_EQ(fresh.skin.joints.size(), shipped.skin.joints.size()) << name;
  for (size_t j = 0; j < fresh.skin.joints.size(); ++j) {
    // Compares paths instead of node numbers, so a different node order in the export does not
    // count as a change.
    EXPECT_EQ(fresh.NodePath(fresh.skin.joints[j]), shipped.NodePath(shipped.skin.joints[j]))
        << name;
    for (int k = 0; k < 16; ++k)
      EXPECT_NEAR(glm::value_ptr(fresh.skin.inverseBind[j])[k],
                  glm::value_ptr(shipped.skin.inverseBind[j])[k], 1e-4f)
          << name;
  }
  ASSERT_EQ(fresh.clips.size(), shipped.clips.size()) << name;
  for (size_t i = 0; i < fresh.clips.size(); ++i) {
    const Engine::AnimationClip& a = *fresh.clips[i].clip;
    // Clips are matched by name and may come in any order, but the curves inside a clip are
    // matched by position and must keep theirs.
    const Engine::AnimationClip* b = shipped.FindClip(fresh.clips[i].name);
    ASSERT_TRUE(b) << name << ": clip " << fresh.clips[i].name;
    EXPECT_NEAR(a.length, b->length, 1e-4f) << name;
    ASSERT_EQ(a.curves.size(), b->curves.size()) << name;
    for (size_t c = 0; c < a.curves.size(); ++c) {
      EXPECT_EQ(a.curves[c].path, b->curves[c].path) << name;
      for (float t : {0.0f, a.length * 0.37f, a.length})
        for (int k = 0; k < 4; ++k)
          EXPECT_NEAR(a.curves[c].Sample(t)[k], b->curves[c].Sample(t)[k], 1e-4f)
              << name << " " << fresh.clips[i].name << " " << a.curves[c].path << " at " << t;
    }
  }
}

// Blender's export is not promised to be byte-for-byte stable across versions, so what the game
// sees is compared: counts, bounds and colours as the loader reads them.
TEST(ShippedModels, MatchTheirScripts) {
  // The shell's exit status tells whether the program can be run; without it the test is skipped
  // rather than failed.
  if (std::system("blender --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no blender";
  const std::filesystem::path src =
      std::filesystem::path(GATERUNNER_CONTENT_DIR) / "../content-src/Models";
  const auto out = TestSupport::MakeTempDir("models");
  int checked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(src)) {
    const auto script = entry.path();
    // Passes over anything that is not a Python script, and scripts whose name starts with an
    // underscore, for which no model is expected.
    if (script.extension() != ".py" || script.filename().string().front() == '_') continue;
    const std::string name = script.stem().string() + ".glb";
    const auto made = out / name;
    // Blender leaves the arguments after the bare "--" to the script, which gets the output path
    // that way. The quotes keep paths with spaces in one piece.
    const std::string cmd = "blender -b --factory-startup -P '" + script.string() + "' -- '" +
                            made.string() + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::string e1, e2;
    // Both files go through the same loader, so a difference found below comes from the files
    // themselves.
    auto fresh = Model::Decode(name, ReadFile(made), e1);
    auto shipped = Model::Decode(
        name, ReadFile(std::filesystem::path(GATERUNNER_CONTENT_DIR) / "Models" / name), e2);
    ASSERT_TRUE(fresh) << e1;
    ASSERT_TRUE(shipped) << e2 << " (run: cmake --build --preset default --target models)";
    EXPECT_EQ(fresh->mesh->vertices.size(), shipped->mesh->vertices.size()) << name;
    EXPECT_EQ(fresh->mesh->indices.size(), shipped->mesh->indices.size()) << name;
    const Engine::Bounds a = fresh->mesh->ComputeBounds(), b = shipped->mesh->ComputeBounds();
    for (int i = 0; i < 3; ++i) {
      // Counts alone would miss a model that was moved or resized with the same number of
      // vertices; centre and size catch that.
      EXPECT_NEAR(a.center[i], b.center[i], 1e-4f) << name;
      EXPECT_NEAR(a.size[i], b.size[i], 1e-4f) << name;
    }
    ASSERT_EQ(fresh->materials.size(), shipped->materials.size()) << name;
    for (size_t i = 0; i < fresh->materials.size(); ++i)
      for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(fresh->materials[i].color[c], shipped->materials[i].color[c], 1e-4f) << name;
    ExpectSameSkinAndClips(*fresh, *shipped, name);
    ++checked;
  }
  // Guards against passing without having compared enough: with few or no scripts found, the loop
  // alone would succeed.
  EXPECT_GE(checked, 16);
  // Reached only if no ASSERT in this test has returned early, so after such a failure the fresh
  // models are still there to look at.
  std::filesystem::remove_all(out);
}

}  // namespace
