#pragma once

#include <span>

#include "engine/render/gl.h"

namespace sh {

class DrawList;
class MeshStore;
class ShadowMap;
struct Mesh;
struct PlacedMesh;

/// Draws lit models and their outlines.
class ModelPass {
public:
    ModelPass(MeshStore& meshes, const ShadowMap& shadows);

    /// Without `onFloor`, it is lit as a portrait: more from the front, and no darker for being low.
    void Prepare(const DrawList& list, bool onFloor) const;

    void DrawSolids(DrawList& list) const;
    void DrawOutlines(const DrawList& list) const;
    void DrawTranslucents(const DrawList& list) const;

private:
    const gl::Shader& ShaderFor(const Mesh& mesh) const;
    void DrawLit(std::span<const PlacedMesh> placed) const;

    MeshStore& meshes;
    const ShadowMap& shadows;
    gl::Shader plain;
    gl::Shader withShadows;
    gl::Shader withEffects;
    gl::Shader outline;
};

}  // namespace sh
