#pragma once
// The renderer's shaders, written once for the desktop and the web build.
//
// Each source is a shader body without its version line: the desktop prepends
// kDesktopShaderHeader, the web build "#version 300 es" and "precision highp
// float;". So the bodies keep to what GLSL 3.30 core and GLSL ES 3.00 both accept:
// in/out (no attribute/varying), layout(location) only on vertex inputs and the
// fragment output, float literals with a decimal point (ES has no implicit int to
// float conversion), no texture2D or gl_FragColor, no double, and only built-in
// functions both dialects have.
namespace town {

inline constexpr const char* kDesktopShaderHeader = "#version 330 core\n";

// Instanced shapes: per vertex a position and normal of the unit shape, per
// instance its model matrix and colour.
inline constexpr const char* kShapeVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;  // takes locations 2 to 5
layout(location = 6) in vec4 aColour;

uniform mat4 uViewProjection;

out vec3 vNormal;
out vec4 vColour;

void main() {
  mat3 m = mat3(aModel);
  // A model is a rotation times per-axis scales (the scene never shears), so its
  // inverse transpose is each column divided by its squared length: cheaper than
  // inverse() per vertex, and exact for these matrices.
  vec3 inverseSquares = vec3(1.0 / max(dot(m[0], m[0]), 1e-12),
                             1.0 / max(dot(m[1], m[1]), 1e-12),
                             1.0 / max(dot(m[2], m[2]), 1e-12));
  vNormal = m * (aNormal * inverseSquares);
  vColour = aColour;
  gl_Position = uViewProjection * aModel * vec4(aPosition, 1.0);
}
)";

// One directional light with soft lambert shading over an ambient term that is a
// little brighter on faces turned to the sky, so shaded sides stay readable.
inline constexpr const char* kShapeFragmentShader = R"(
in vec3 vNormal;
in vec4 vColour;

uniform vec3 uTowardLight;  // unit vector from the surface toward the light
uniform float uAmbient;     // share of the light that reaches every face

layout(location = 0) out vec4 oColour;

void main() {
  vec3 n = normalize(vNormal);
  float lambert = max(dot(n, uTowardLight), 0.0);
  float sky = 0.75 + 0.25 * n.y;
  float light = uAmbient * sky + (1.0 - uAmbient) * lambert;
  oColour = vec4(vColour.rgb * light, vColour.a);
}
)";

// The UI: per vertex a position in screen pixels (origin bottom left), a texture
// coordinate in the atlas and a colour. The atlas holds coverage (white texels for
// plain shapes, glyph shapes for text) that scales the colour's alpha.
inline constexpr const char* kUiVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;

uniform vec2 uScreenSize;

out vec2 vUv;
out vec4 vColour;

void main() {
  vUv = aUv;
  vColour = aColour;
  gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kUiFragmentShader = R"(
in vec2 vUv;
in vec4 vColour;

uniform sampler2D uAtlas;

layout(location = 0) out vec4 oColour;

void main() {
  oColour = vec4(vColour.rgb, vColour.a * texture(uAtlas, vUv).r);
}
)";

}  // namespace town
