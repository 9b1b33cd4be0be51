# Precompiled headers: the heavy library headers each kind of target includes, parsed once.
set(FF_PCH_GLM <glm/vec3.hpp> <glm/vec4.hpp> <glm/mat4x4.hpp> <glm/gtc/quaternion.hpp>
  <glm/geometric.hpp>)
set(FF_PCH_STD <algorithm> <functional> <memory> <string> <string_view> <unordered_map> <vector>)

# ff_precompile(TARGET header...): the target precompiles glm, the standard headers above and
# the given ones.
function(ff_precompile target)
  if(FF_PCH)
    target_precompile_headers(${target} PRIVATE ${FF_PCH_STD} ${FF_PCH_GLM} ${ARGN})
  endif()
endfunction()
