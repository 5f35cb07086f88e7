/*
 * Makes the given program current and copies one camera's view, sun and fog into its uniforms,
 * with fixed ambient colours. The program stays current, and SceneRenderer goes on to set its own
 * uniforms and draw.
 */
#include "engine/backend/desktop/SceneLighting.h"

#include "engine/backend/desktop/GlProgram.h"

namespace engine {

void SceneLighting::Apply(const GlProgram& program) const {
    program.Use();
    program.SetMat4("uViewProjection", viewProjection);
    program.SetVec3("uLightDirection", sunDirection);
    program.SetVec3("uLightColor", sunColor);
    program.SetVec3("uSkyAmbient", {0.62f, 0.66f, 0.72f});
    program.SetVec3("uGroundAmbient", {0.42f, 0.4f, 0.34f});
    program.SetVec3("uCameraPosition", cameraPosition);
    program.SetVec3("uCameraForward", cameraForward);
    program.SetInt("uOrthographic", orthographic ? 1 : 0);
    program.SetVec3("uFogColor", fogColor);
    program.SetFloat("uFogDistance", fogDistance);
}

}  // namespace engine
