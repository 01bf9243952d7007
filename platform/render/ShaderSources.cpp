/*
 * Holds the GLSL text for the sky, lit meshes, the shadow map's depth pass and the UI. Each stage
 * is written without a #version line, since Header is compiled in front of it. The sky function is
 * a macro of string literals, which the compiler joins to the raw string that follows, so the sky
 * and mesh fragment stages contain the same code. Within a pair, the outputs of the vertex stage
 * and the inputs of the fragment stage must agree in name and type or the program does not link.
 * Attribute locations are fixed in the text, so vertex buffers have to be laid out to match.
 */
#include "platform/render/ShaderSources.h"

namespace rw {

namespace {

// The sky's colour at a height on the screen (0 bottom, 1 top), shared by the sky and the fog so that far
// geometry melts into exactly the colour behind it.
#define RW_SKY_FUNCTION                                                                        \
    "uniform vec3 u_skyTop;\n"                                                                 \
    "uniform vec3 u_skyHorizon;\n"                                                             \
    "vec3 SkyColor(float height) {\n"                                                          \
    "    float t = smoothstep(0.0, 1.0, clamp(height, 0.0, 1.0));\n"                           \
    "    return mix(u_skyHorizon, u_skyTop, pow(t, 0.8));\n"                                   \
    "}\n"                                                                                      \
    "float Dither(vec2 pixel) {\n"                                                             \
    "    return (fract(sin(dot(pixel, vec2(12.9898, 78.233))) * 43758.5453) - 0.5) / 255.0;\n" \
    "}\n"

}  // namespace

#ifdef __EMSCRIPTEN__
// WebGL 2 has no default precision for floats in fragment shaders, nor for shadow samplers anywhere.
const char* const ShaderSources::Header =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2DShadow;\n";
#else
// The closing newline matters: the stage's text is appended directly, and a directive has to end
// with its line.
const char* const ShaderSources::Header = "#version 330 core\n";
#endif

// Needs no vertex buffer: the corners come from gl_VertexID, so a draw of three vertices is
// enough. A depth of 1 puts the sky on the far plane, behind all geometry; against a depth buffer
// cleared to 1 it passes a less-or-equal test but not a strict less.
const char* const ShaderSources::SkyVertex = R"(
out vec2 v_position;
void main() {
    // Three corners that cover the screen: (-1,-1), (3,-1), (-1,3).
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_position = corner * 2.0 - 1.0;
    gl_Position = vec4(v_position, 1.0, 1.0);
}
)";

// The height is the pixel's row over the viewport's, so u_viewport must be in the pixels of the
// target being drawn. Halfway up, smoothstep gives 0.5 and the power lifts it to about 0.57, so
// the colour there is already a little nearer the top's. The dither shifts each pixel by up to
// half of an 8-bit step, which breaks up the bands a slow gradient would show.
const char* const ShaderSources::SkyFragment = RW_SKY_FUNCTION R"(
uniform vec2 u_viewport;
out vec4 o_color;
void main() {
    vec3 sky = SkyColor(gl_FragCoord.y / u_viewport.y);
    o_color = vec4(sky + Dither(gl_FragCoord.xy), 1.0);
}
)";

// The texture coordinates are split, u beside the world position and v beside the normal, and
// MeshFragment has to join them the same way. The normal is not normalized here because
// interpolation across the triangle would shorten it again; the fragment stage does it.
const char* const ShaderSources::MeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_model;
uniform mat3 u_normalMatrix;
uniform mat4 u_viewProjection;
// A CPU rasterizer keeps every output of every triangle of a frame until it is drawn, four floats an output: the
// texture coordinates ride in the spare fourth components, and the shadow map's coordinates are found from the
// world position where they are needed.
out vec4 v_worldAndU;
out vec4 v_normalAndV;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_worldAndU = vec4(world.xyz, a_uv.x);
    v_normalAndV = vec4(u_normalMatrix * a_normal, a_uv.y);
    gl_Position = u_viewProjection * world;
}
)";

const char* const ShaderSources::MeshFragment = RW_SKY_FUNCTION R"(
in vec4 v_worldAndU;
in vec4 v_normalAndV;
uniform mat4 u_lightViewProjection;
uniform vec4 u_color;
uniform sampler2D u_albedo;
uniform vec3 u_emission;
uniform vec3 u_toLight;
uniform vec3 u_lightColor;
uniform vec3 u_skyAmbient;
uniform vec3 u_groundAmbient;
uniform vec3 u_cameraPosition;
uniform vec2 u_fog;
uniform vec2 u_viewport;
uniform sampler2DShadow u_shadowMap;
uniform float u_shadowTexel;
uniform int u_shadows;
out vec4 o_color;

vec3 ToLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }
vec3 ToDisplay(vec3 c) { return pow(max(c, vec3(0.0)), vec3(1.0 / 2.2)); }

float Shadow(vec3 world, vec3 normal, vec3 toLight) {
    if (u_shadows == 0) {
        return 1.0;
    }
    vec4 light = u_lightViewProjection * vec4(world, 1.0);
    vec3 p = light.xyz / light.w * 0.5 + 0.5;
    if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) {
        return 1.0;
    }
    float slope = 1.0 - clamp(dot(normal, toLight), 0.0, 1.0);
    float bias = u_shadowTexel * (0.6 + 2.0 * slope);
    // A 4 x 4 grid of the hardware's 2 x 2 filtered taps, one texel apart, weighs the texels of a 5 x 5 block
    // (1 - f, 1, 1, 1, f) along each axis, f being where the point falls in its texel. Three filtered taps per axis
    // give the same weights: one placed between the first two texels in proportion (1 - f) : 1, one on the middle
    // texel, one between the last two in proportion 1 : f; nine taps where sixteen were.
    vec2 texels = p.xy / u_shadowTexel - 2.0;
    vec2 first = floor(texels);
    vec2 f = texels - first;
    vec2 scaleA = 2.0 - f;
    vec2 scaleC = 1.0 + f;
    vec2 at[3] = vec2[3](first + 1.0 / scaleA, first + 2.0, first + 3.0 + f / scaleC);
    vec2 weight[3] = vec2[3](scaleA, vec2(1.0), scaleC);
    float lit = 0.0;
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            vec2 texel = vec2(at[x].x, at[y].y) + 0.5;
            lit += weight[x].x * weight[y].y * texture(u_shadowMap, vec3(texel * u_shadowTexel, p.z - bias));
        }
    }
    return lit / 16.0;
}

void main() {
    vec3 world = v_worldAndU.xyz;
    vec3 normal = normalize(v_normalAndV.xyz);
    vec3 toLight = normalize(u_toLight);
    vec3 toEye = normalize(u_cameraPosition - world);
    vec4 texel = texture(u_albedo, vec2(v_worldAndU.w, v_normalAndV.w));
    vec3 albedo = ToLinear(u_color.rgb) * ToLinear(texel.rgb);

    float facing = dot(normal, toLight);
    // Wrapped diffuse: the shade side keeps some light, as under a bright sky.
    float diffuse = clamp((facing + 0.35) / 1.35, 0.0, 1.0);
    float shadow = facing > -0.2 ? Shadow(world, normal, toLight) : 0.0;
    shadow = min(shadow, smoothstep(-0.2, 0.15, facing));
    vec3 direct = u_lightColor * diffuse * mix(0.25, 1.0, shadow);

    vec3 ambient = mix(u_groundAmbient, u_skyAmbient, normal.y * 0.5 + 0.5);
    vec3 halfway = normalize(toLight + toEye);
    float specular = pow(max(dot(normal, halfway), 0.0), 40.0) * 0.18 * shadow;
    float rim = pow(1.0 - max(dot(normal, toEye), 0.0), 4.0) * 0.18;

    vec3 linear = albedo * (direct + ambient) + u_lightColor * specular + u_skyAmbient * rim * 0.6 +
                  ToLinear(u_emission);
    vec3 display = ToDisplay(linear);

    float distance = length(world - u_cameraPosition);
    float fog = clamp((distance - u_fog.x) / max(u_fog.y - u_fog.x, 0.001), 0.0, 1.0);
    vec3 sky = SkyColor(gl_FragCoord.y / u_viewport.y);
    display = mix(display, sky, fog * fog * (3.0 - 2.0 * fog));
    o_color = vec4(display + Dither(gl_FragCoord.xy), u_color.a * texel.a);
}
)";

// A CPU rasterizer pays for every draw about what it pays for a small mesh's triangles, and a level's casters are
// mostly copies of a few meshes (lamps, posts, curbs, a car's lights): they go in one draw a mesh. 32 matrices are
// 128 of the 256 uniform vectors a WebGL 2 vertex shader is sure to have.
const char* const ShaderSources::DepthVertex = R"(
layout(location = 0) in vec3 a_position;
uniform mat4 u_models[32];
uniform mat4 u_lightViewProjection;
void main() {
    gl_Position = u_lightViewProjection * u_models[gl_InstanceID] * vec4(a_position, 1.0);
}
)";

// Empty because depth is written without any help from the shader, and the shadow map's
// framebuffer has no colour buffer to write to.
const char* const ShaderSources::DepthFragment = R"(
void main() {
}
)";

// Positions are in pixels with the origin at the bottom left and y upward: on a screen 1280 wide,
// x = 0 lands at -1, 640 at 0 and 1280 at 1. u_screen must therefore be in the same units as the
// vertices.
const char* const ShaderSources::UiVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Coverage is spread over all four channels, so the product is premultiplied as long as v_color
// is: coverage 0.5 on opaque red gives (0.5, 0, 0, 0.5). Both kinds of texture can then share one
// blend mode, source times one plus target times one minus source alpha.
const char* const ShaderSources::UiFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform int u_coverage;
out vec4 o_color;
void main() {
    vec4 texel = texture(u_texture, v_uv);
    // The glyph atlas holds coverage only; sprites are premultiplied on upload.
    if (u_coverage == 1) {
        texel = vec4(texel.r);
    }
    o_color = texel * v_color;
}
)";

}  // namespace rw
