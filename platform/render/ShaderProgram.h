#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace rw {

class ProgramCache;

// A linked GL program from a vertex and a fragment stage. Needs a current GL context for its whole life.
class ShaderProgram {
public:
    // nullptr with a one-line error naming the program, the stage and the driver's log when it does not build.
    // With a cache, the binary kept from an earlier run stands in for the compile, and a compiled program is kept
    // for the next (desktop GL only; a browser compiles every time).
    static std::unique_ptr<ShaderProgram> Build(std::string_view name, const char* vertexSource,
                                                const char* fragmentSource, std::string& error,
                                                const ProgramCache* cache = nullptr);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Use() const;
    // -1 for a name the program does not use (the driver drops unused uniforms; setting -1 does nothing).
    int32_t Uniform(const char* name) const;
    uint32_t id() const { return _program; }
    // Forgets the program without deleting it: its context is already gone.
    void Abandon() { _program = 0; }

private:
    explicit ShaderProgram(uint32_t program) : _program(program) {}

    uint32_t _program = 0;
};

}  // namespace rw
