#pragma once
// A linked GL program from a vertex and a fragment shader body. Needs a current
// context for its whole life.
#include <string>

#include "app/desktop/gl.h"

namespace town {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;
  ~ShaderProgram();

  // Compiles both bodies under the desktop header and links them; false with the
  // driver's log in `error`.
  bool Build(const char* vertexBody, const char* fragmentBody, std::string& error);
  void Use() const;
  GLint Uniform(const char* name) const;

 private:
  GLuint program_ = 0;
};

}  // namespace town
