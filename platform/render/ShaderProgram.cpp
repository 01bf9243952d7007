/*
 * Turns a pair of GLSL stages into a linked GL program. Build first asks the cache for a program
 * binary, where there is a cache and the driver supports binaries; failing that, it compiles both
 * stages behind the shared header, links them and hands the result back to the cache. The helpers
 * pass raw GL names around with 0 meaning failure, and each deletes what it made before returning
 * 0. Once a ShaderProgram holds the name, its destructor deletes it, so the context must be
 * current then too, unless Abandon was called first.
 */
#include "platform/render/ShaderProgram.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "platform/render/Gl.h"
#include "platform/render/ProgramCache.h"
#include "platform/render/ShaderSources.h"

namespace rw {

namespace {

// Drivers write logs over several lines; the game's errors are one line each.
std::string OneLine(std::string text) {
    // Trimmed before the newlines are replaced, so that a log's final newline does not leave a
    // dangling separator: "a\nb\n" becomes "a / b".
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '\0')) {
        text.pop_back();
    }
    std::string line;
    for (const char c : text) {
        if (c == '\n') {
            line += " / ";
        } else if (c != '\r') {
            line += c;
        }
    }
    return line.empty() ? "no log given" : line;
}

std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the terminator and is 0 when there is no log. At least one zeroed byte
    // keeps log.data() a valid, empty C string in that case, which OneLine then turns into its
    // fallback text.
    std::vector<char> log(static_cast<size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return OneLine(log.data());
}

std::string ProgramLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(std::max(length, 1)), '\0');
    glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return OneLine(log.data());
}

GLuint Compile(GLenum stage, const char* source, std::string& log) {
    const GLuint shader = glCreateShader(stage);
    // The header comes first because GLSL accepts nothing but comments and white space before
    // #version. The null lengths passed below mean that both strings end at their terminator.
    const std::array<const char*, 2> parts{ShaderSources::Header, source};
    glShaderSource(shader, static_cast<GLsizei>(parts.size()), parts.data(), nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        log = ShaderLog(shader);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// The program built from both stages; 0, with a one-line error naming the program, when it does not build.
// `retrievable` asks the driver to keep the program's binary for glGetProgramBinary.
GLuint Link(std::string_view name, const char* vertexSource, const char* fragmentSource,
            [[maybe_unused]] bool retrievable, std::string& error) {
    std::string log;
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, log);
    if (vertex == 0) {
        error = "the " + std::string(name) + " shader does not compile (vertex stage): " + log;
        return 0;
    }
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, log);
    if (fragment == 0) {
        // The vertex stage has compiled by now and belongs to this function, so it must be
        // released on this way out as well.
        glDeleteShader(vertex);
        error = "the " + std::string(name) + " shader does not compile (fragment stage): " + log;
        return 0;
    }
    const GLuint program = glCreateProgram();
#ifndef __EMSCRIPTEN__
    // The hint is taken into account at link time, so it has to be set before glLinkProgram.
    if (retrievable) {
        glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    }
#endif
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Deleting an attached shader only marks it; GL frees it once the program that holds it is
    // deleted. Doing so here, before the status is read, covers both the success and the failure
    // path.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        error = "the " + std::string(name) + " shader does not link: " + ProgramLog(program);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

#ifndef __EMSCRIPTEN__
// A driver may support the calls and still offer no binary format at all, in which case there is
// nothing to store or load.
bool DriverKeepsBinaries() {
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    return formats > 0;
}

// The program from the binary kept for it; 0 when there is none or the driver turns it down.
GLuint FromBinary(const ProgramCache& cache, std::string_view name, uint64_t key) {
    const std::optional<ProgramCache::Binary> binary = cache.Find(name, key);
    if (!binary) {
        return 0;
    }
    const GLuint program = glCreateProgram();
    // Loading a binary takes the place of linking and reports through the same link status. A
    // driver may refuse one it made itself, for example after an update, so a refusal is an
    // ordinary cache miss.
    glProgramBinary(program, binary->format, binary->bytes.data(), static_cast<GLsizei>(binary->bytes.size()));
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        glDeleteProgram(program);
        // A driver may flag a binary it no longer takes as an error besides refusing it; the compile that follows
        // is the answer, and the frame's error report is kept for errors in drawing.
        while (glGetError() != GL_NO_ERROR) {
        }
        return 0;
    }
    return program;
}

void Keep(const ProgramCache& cache, std::string_view name, uint64_t key, GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) {
        return;
    }
    ProgramCache::Binary binary;
    binary.bytes.resize(static_cast<size_t>(length));
    GLsizei written = 0;
    GLenum format = 0;
    glGetProgramBinary(program, length, &written, &format, binary.bytes.data());
    // The driver may write fewer bytes than it announced; only those written are stored, along
    // with the format that glProgramBinary will need to read them back.
    binary.bytes.resize(static_cast<size_t>(std::max(written, 0)));
    binary.format = format;
    cache.Store(name, key, binary);
}
#endif

}  // namespace

std::unique_ptr<ShaderProgram> ShaderProgram::Build(std::string_view name, const char* vertexSource,
                                                    const char* fragmentSource, std::string& error,
                                                    const ProgramCache* cache) {
#ifdef __EMSCRIPTEN__
    // WebGL has no program binaries.
    (void)cache;
#else
    if (cache != nullptr && cache->enabled() && DriverKeepsBinaries()) {
        // The key is made from all the text that Link would compile, the header included, so a
        // binary is looked up by its sources and not by name alone.
        const uint64_t key = ProgramCache::SourceKey({ShaderSources::Header, vertexSource, fragmentSource});
        GLuint program = FromBinary(*cache, name, key);
        // A missing or refused binary leaves `error` untouched; only a failed Link writes to it.
        if (program == 0) {
            program = Link(name, vertexSource, fragmentSource, true, error);
            if (program != 0) {
                Keep(*cache, name, key, program);
            }
        }
        // The constructor is private, which rules out std::make_unique.
        return program != 0 ? std::unique_ptr<ShaderProgram>(new ShaderProgram(program)) : nullptr;
    }
#endif
    const GLuint program = Link(name, vertexSource, fragmentSource, false, error);
    return program != 0 ? std::unique_ptr<ShaderProgram>(new ShaderProgram(program)) : nullptr;
}

ShaderProgram::~ShaderProgram() {
    // Zero after Abandon, so no GL call is made for a context that is gone.
    if (_program != 0) {
        glDeleteProgram(_program);
    }
}

void ShaderProgram::Use() const {
    glUseProgram(_program);
}

// Asks the driver on each call. The location holds for this program only, and glUniform calls act
// on the program in use, so Use comes before setting a value.
int32_t ShaderProgram::Uniform(const char* name) const {
    return glGetUniformLocation(_program, name);
}

}  // namespace rw
