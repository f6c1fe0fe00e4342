#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/type_precision.hpp>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

/// Thin owners of OpenGL ES 3 objects. All of them need the `Window`'s context, and must go before it does.
namespace sh::gl {

/// Owns one OpenGL object name, and hands it to `Release` in the end.
template <void (*Release)(GLuint)>
class Handle {
public:
    Handle() = default;
    explicit Handle(GLuint name) : name(name) {}
    Handle(Handle&& other) noexcept : name(std::exchange(other.name, 0)) {}
    Handle& operator=(Handle&& other) noexcept {
        std::swap(name, other.name);
        return *this;
    }
    ~Handle() {
        if (name != 0) Release(name);
    }

    GLuint Get() const { return name; }

private:
    GLuint name = 0;
};

void ReleaseProgram(GLuint name);
void ReleaseBuffer(GLuint name);
void ReleaseVertexArray(GLuint name);
void ReleaseTexture(GLuint name);
void ReleaseRenderbuffer(GLuint name);
void ReleaseFramebuffer(GLuint name);

/// Whether the processor does the drawing, for want of a graphics chip.
bool IsSoftwareRasteriser();

enum class Blend {
    Replace,
    Over,     ///< For premultiplied colours.
    Highest,  ///< Keeps the greater value of each channel.
};

enum class Depth { Ignore, Test, TestAndWrite };

struct State {
    Blend blend = Blend::Replace;
    Depth depth = Depth::Ignore;
    bool cullBackFaces = false;
};

/// Sets how triangles are drawn. The scissor and stencil tests go off, and every channel is written.
void SetState(const State& state);

/// Clears the colour, depth and stencil of the whole target. Call `SetState` before drawing on.
void Clear(const glm::vec4& color);

/// A linked program. The sources get the version line and high precision put in front of them.
class Shader {
public:
    /// Throws `std::runtime_error` with the driver's log when a source does not compile.
    Shader(std::string_view vertexSource, std::string_view fragmentSource);

    void Use() const;

    /// Sets a uniform of the shader in use.
    void Set(const char* name, int value) const;
    void Set(const char* name, float value) const;
    void Set(const char* name, const glm::vec2& value) const;
    void Set(const char* name, const glm::vec3& value) const;
    void Set(const char* name, const glm::vec4& value) const;
    void Set(const char* name, const glm::mat4& value) const;

private:
    Handle<ReleaseProgram> program;
};

/// Vertices (`GL_ARRAY_BUFFER`) or indices (`GL_ELEMENT_ARRAY_BUFFER`; bind the `VertexArray` first).
class Buffer {
public:
    explicit Buffer(GLenum target = GL_ARRAY_BUFFER);

    void Bind() const;

    /// Binds the buffer and replaces its contents with those of a vector or an array.
    template <class Range>
    void Upload(const Range& items, GLenum usage = GL_STREAM_DRAW) const {
        UploadBytes(std::as_bytes(std::span(items)), usage);
    }

private:
    void UploadBytes(std::span<const std::byte> bytes, GLenum usage) const;

    GLenum target;
    Handle<ReleaseBuffer> buffer;
};

/// One input of a vertex shader: `count` floats, or `count` bytes that are read as 0 to 1.
struct Attribute {
    GLuint location = 0;
    GLint count = 0;
    std::size_t offset = 0;
    GLenum type = GL_FLOAT;
};

enum class Rate { PerVertex, PerInstance };

/// Says which buffers feed a shader's inputs.
class VertexArray {
public:
    VertexArray();

    void Bind() const;

    /// Binds the array and feeds `attributes` from records of `stride` bytes in `buffer`.
    void Attach(const Buffer& buffer, std::size_t stride, std::initializer_list<Attribute> attributes,
                Rate rate = Rate::PerVertex) const;

private:
    Handle<ReleaseVertexArray> array;
};

/// A picture that is sampled smoothly and clamped at its edges.
class Texture {
public:
    enum class Format { Rgba, Red };

    /// Without `pixels` the contents are undefined until written.
    explicit Texture(glm::ivec2 size, Format format = Format::Rgba, const void* pixels = nullptr);

    /// With `halvings` smaller copies, which keep the picture smooth when it is drawn much reduced.
    Texture(glm::ivec2 size, std::vector<glm::u8vec4> pixels, int halvings);

    void Bind(int unit = 0) const;

    /// Overwrites a rectangle with tightly packed rows.
    void Write(glm::ivec2 corner, glm::ivec2 extent, const void* pixels) const;

    GLuint Name() const { return texture.Get(); }
    glm::ivec2 Size() const { return size; }

private:
    Handle<ReleaseTexture> texture;
    glm::ivec2 size;
    Format format;
};

/// A texture that can be drawn into. Its first row is the bottom of the picture.
class TextureTarget {
public:
    explicit TextureTarget(glm::ivec2 size, Texture::Format format = Texture::Format::Rgba);

    /// Directs drawing here, over the whole texture.
    void Bind() const;

    GLuint Name() const { return framebuffer.Get(); }
    const Texture& GetTexture() const { return texture; }
    glm::ivec2 Size() const { return texture.Size(); }

private:
    Texture texture;
    Handle<ReleaseFramebuffer> framebuffer;
};

/// Colour, depth and stencil with several samples to a pixel, which is what makes edges smooth.
class SceneTarget {
public:
    explicit SceneTarget(glm::ivec2 size);

    /// Directs drawing here, over the whole target.
    void Bind() const;

    /// Averages the samples between two corners into a target of the same size.
    void Resolve(const TextureTarget& destination, glm::ivec2 low, glm::ivec2 high) const;

    glm::ivec2 Size() const { return size; }

private:
    glm::ivec2 size;
    Handle<ReleaseRenderbuffer> color;
    Handle<ReleaseRenderbuffer> depth;
    Handle<ReleaseFramebuffer> framebuffer;
};

}  // namespace sh::gl
