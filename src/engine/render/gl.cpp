/*
 * Wraps OpenGL ES objects in owning types and sets the drawing state as a whole. A context must be
 * current for all of it. Making, binding or filling an object leaves it bound, so these calls
 * change shared GL state that later calls depend on. Scenes are drawn into the multisampled
 * `SceneTarget` and then resolved into a `TextureTarget`, whose texture can be sampled.
 */
#include "engine/render/gl.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace sh::gl {
namespace {

// GLSL ES wants `#version` before anything else, so sources passed to `Shader` must not carry
// their own.
constexpr std::string_view kShaderPreamble = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
constexpr int kSamples = 4;
constexpr std::size_t kLongestLog = 4096;

GLuint Generate(void (*generate)(GLsizei, GLuint*)) {
    GLuint name = 0;
    generate(1, &name);
    return name;
}

[[noreturn]] void ThrowWithLog(GLuint name, void (*readLog)(GLuint, GLsizei, GLsizei*, GLchar*)) {
    // Zero-filled, so the text ends properly even if the driver writes nothing; a longer log is
    // cut.
    std::array<char, kLongestLog> log{};
    readLog(name, log.size(), nullptr, log.data());
    throw std::runtime_error(std::string("The graphics driver refused a shader: ") + log.data());
}

void AttachStage(GLuint program, GLenum stage, std::string_view source) {
    const std::string text = std::string(kShaderPreamble).append(source);
    const char* characters = text.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &characters, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    glDeleteShader(shader);  // It lives on until the program goes.

    GLint compiled = GL_FALSE;
    // The shader can still be queried after its deletion because the program holds it.
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_FALSE) ThrowWithLog(shader, glGetShaderInfoLog);
}

GLenum ChannelsOf(Texture::Format format) {
    return format == Texture::Format::Rgba ? GL_RGBA : GL_RED;
}

Handle<ReleaseRenderbuffer> MakeSampledStorage(glm::ivec2 size, GLenum format) {
    GLint mostSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &mostSamples);
    Handle<ReleaseRenderbuffer> storage(Generate(glGenRenderbuffers));
    glBindRenderbuffer(GL_RENDERBUFFER, storage.Get());
    // Both attachments of a `SceneTarget` come through here and ask for the same number of
    // samples, which a complete framebuffer needs. A driver that offers fewer than four lowers
    // both.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, std::min(kSamples, mostSamples), format, size.x, size.y);
    return storage;
}

// Averages blocks of 2x2 pixels, and drops the last row or column of an odd size, which matches
// how GL rounds mipmap sizes down: 5 becomes 2.
std::vector<glm::u8vec4> Halved(const std::vector<glm::u8vec4>& pixels, glm::ivec2 size) {
    const auto at = [&](int x, int y) { return glm::ivec4(pixels[y * size.x + x]); };
    std::vector<glm::u8vec4> halved;
    halved.reserve(pixels.size() / 4);
    for (int y = 0; y + 1 < size.y; y += 2) {
        for (int x = 0; x + 1 < size.x; x += 2) {
            // Summed as ints, since four bytes overflow one. The added 2 rounds to the nearest:
            // 10, 10, 11 and 11 make 44 / 4 = 11.
            halved.emplace_back((at(x, y) + at(x + 1, y) + at(x, y + 1) + at(x + 1, y + 1) + 2) / 4);
        }
    }
    return halved;
}

void BindFramebuffer(GLuint name, glm::ivec2 size) {
    glBindFramebuffer(GL_FRAMEBUFFER, name);
    // The viewport is not part of a framebuffer, so without this the last target's size would stay
    // in force.
    glViewport(0, 0, size.x, size.y);
}

void Switch(GLenum capability, bool on) {
    (on ? glEnable : glDisable)(capability);
}

}  // namespace

// The release functions share one signature, so that each can be the template argument of a
// `Handle`. Those whose GL call takes an array pass a single name.
void ReleaseProgram(GLuint name) {
    glDeleteProgram(name);
}

void ReleaseBuffer(GLuint name) {
    glDeleteBuffers(1, &name);
}

void ReleaseVertexArray(GLuint name) {
    glDeleteVertexArrays(1, &name);
}

void ReleaseTexture(GLuint name) {
    glDeleteTextures(1, &name);
}

void ReleaseRenderbuffer(GLuint name) {
    glDeleteRenderbuffers(1, &name);
}

void ReleaseFramebuffer(GLuint name) {
    glDeleteFramebuffers(1, &name);
}

bool IsSoftwareRasteriser() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // llvmpipe is Mesa's software rasteriser. `glGetString` gives null on failure, which counts as
    // hardware here.
    return name && std::string_view(name).starts_with("llvmpipe");
}

// Sets every listed switch on each call, so a pass does not inherit them from the one before.
void SetState(const State& state) {
    Switch(GL_BLEND, state.blend != Blend::Replace);
    glBlendEquation(state.blend == Blend::Highest ? GL_MAX : GL_FUNC_ADD);
    // Expects premultiplied colour: the source is added whole and the destination keeps what its
    // alpha leaves over. `GL_MAX` ignores these factors.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    Switch(GL_DEPTH_TEST, state.depth != Depth::Ignore);
    // Lets a surface drawn again at the same depth pass the test.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(state.depth == Depth::TestAndWrite);
    Switch(GL_CULL_FACE, state.cullBackFaces);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void Clear(const glm::vec4& color) {
    // `glClear` obeys the scissor and the colour and depth masks. Without this, a mask left off by
    // the last pass would keep old depths.
    SetState({.depth = Depth::TestAndWrite});
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// `program` is complete before the body runs, so its destructor still runs when a stage or the
// link throws.
Shader::Shader(std::string_view vertexSource, std::string_view fragmentSource) : program(glCreateProgram()) {
    AttachStage(program.Get(), GL_VERTEX_SHADER, vertexSource);
    AttachStage(program.Get(), GL_FRAGMENT_SHADER, fragmentSource);
    glLinkProgram(program.Get());

    GLint linked = GL_FALSE;
    glGetProgramiv(program.Get(), GL_LINK_STATUS, &linked);
    if (linked == GL_FALSE) ThrowWithLog(program.Get(), glGetProgramInfoLog);
}

void Shader::Use() const {
    glUseProgram(program.Get());
}

// Writes to the program in use, so call `Use` first. A name the linked program lacks gives
// location -1, which GL silently ignores; this holds for every overload.
void Shader::Set(const char* name, int value) const {
    glUniform1i(glGetUniformLocation(program.Get(), name), value);
}

void Shader::Set(const char* name, float value) const {
    glUniform1f(glGetUniformLocation(program.Get(), name), value);
}

void Shader::Set(const char* name, const glm::vec2& value) const {
    glUniform2fv(glGetUniformLocation(program.Get(), name), 1, &value.x);
}

void Shader::Set(const char* name, const glm::vec3& value) const {
    glUniform3fv(glGetUniformLocation(program.Get(), name), 1, &value.x);
}

void Shader::Set(const char* name, const glm::vec4& value) const {
    glUniform4fv(glGetUniformLocation(program.Get(), name), 1, &value.x);
}

void Shader::Set(const char* name, const glm::mat4& value) const {
    // Not transposed, because glm stores matrices by column as GL expects.
    glUniformMatrix4fv(glGetUniformLocation(program.Get(), name), 1, GL_FALSE, &value[0].x);
}

Buffer::Buffer(GLenum target) : target(target), buffer(Generate(glGenBuffers)) {}

// An index buffer's binding belongs to the bound vertex array, so binding one also changes that
// array.
void Buffer::Bind() const {
    glBindBuffer(target, buffer.Get());
}

void Buffer::UploadBytes(std::span<const std::byte> bytes, GLenum usage) const {
    Bind();
    // Replaces the whole store, whatever its size was.
    glBufferData(target, static_cast<GLsizeiptr>(bytes.size()), bytes.data(), usage);
}

VertexArray::VertexArray() : array(Generate(glGenVertexArrays)) {}

void VertexArray::Bind() const {
    glBindVertexArray(array.Get());
}

void VertexArray::Attach(const Buffer& buffer, std::size_t stride, std::initializer_list<Attribute> attributes,
                         Rate rate) const {
    // Each attribute pointer records the buffer bound at that moment in the bound array, so both
    // binds must come first.
    Bind();
    buffer.Bind();
    for (const Attribute& attribute : attributes) {
        glEnableVertexAttribArray(attribute.location);
        // Types other than float are normalised: a colour byte of 128 reaches the shader as about
        // 0.5.
        glVertexAttribPointer(attribute.location, attribute.count, attribute.type, attribute.type != GL_FLOAT,
                              static_cast<GLsizei>(stride), reinterpret_cast<const void*>(attribute.offset));
        // A divisor of 1 moves on once per instance, 0 once per vertex.
        glVertexAttribDivisor(attribute.location, rate == Rate::PerInstance ? 1 : 0);
    }
}

Texture::Texture(glm::ivec2 size, Format format, const void* pixels)
    : texture(Generate(glGenTextures)), size(size), format(format) {
    Bind();
    // Rows are tightly packed. With the default alignment of 4, a one-channel row 5 pixels wide
    // would be read as 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Null pixels reserve the storage and leave its contents undefined.
    glTexImage2D(GL_TEXTURE_2D, 0, format == Format::Rgba ? GL_RGBA8 : GL_R8, size.x, size.y, 0, ChannelsOf(format),
                 GL_UNSIGNED_BYTE, pixels);
    // The default filter wants mipmaps, and a texture without them would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Halved here, because a software rasteriser takes a fifth of a second to compile its own way of doing it.
Texture::Texture(glm::ivec2 size, std::vector<glm::u8vec4> pixels, int halvings)
    : Texture(size, Format::Rgba, pixels.data()) {
    // Each side needs at least 2 to the power of `halvings` pixels: 8x8 with three gives 4, 2 and
    // 1. Only the parameter `size` shrinks; the member keeps the full size.
    for (int level = 1; level <= halvings; ++level) {
        pixels = Halved(pixels, size);
        size /= 2;
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
    // The default maximum level is far higher, and the missing levels would make the texture
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, halvings);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
}

void Texture::Bind(int unit) const {
    // The unit stays active afterwards.
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, texture.Get());
}

void Texture::Write(glm::ivec2 corner, glm::ivec2 extent, const void* pixels) const {
    // Writes to level 0 only, from tightly packed rows in the texture's own format.
    Bind();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, corner.x, corner.y, extent.x, extent.y, ChannelsOf(format), GL_UNSIGNED_BYTE,
                    pixels);
}

TextureTarget::TextureTarget(glm::ivec2 size, Texture::Format format)
    : texture(size, format), framebuffer(Generate(glGenFramebuffers)) {
    // Attaching works on the bound framebuffer, so making a target also redirects drawing to it.
    Bind();
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.Name(), 0);
}

void TextureTarget::Bind() const {
    BindFramebuffer(framebuffer.Get(), Size());
}

SceneTarget::SceneTarget(glm::ivec2 size)
    : size(size),
      color(MakeSampledStorage(size, GL_RGBA8)),
      depth(MakeSampledStorage(size, GL_DEPTH24_STENCIL8)),
      framebuffer(Generate(glGenFramebuffers)) {
    Bind();
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color.Get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth.Get());
}

void SceneTarget::Bind() const {
    BindFramebuffer(framebuffer.Get(), size);
}

void SceneTarget::Resolve(const TextureTarget& destination, glm::ivec2 low, glm::ivec2 high) const {
    // Blits obey the scissor, so a leftover one would cut the copy.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer.Get());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination.Name());
    // A multisampled source allows no scaling or shifting, hence the same rectangle twice, and its
    // colour format must match the destination's. Afterwards reading and drawing are bound to
    // different framebuffers and the viewport is unchanged, so bind a target before drawing again.
    glBlitFramebuffer(low.x, low.y, high.x, high.y, low.x, low.y, high.x, high.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

}  // namespace sh::gl
