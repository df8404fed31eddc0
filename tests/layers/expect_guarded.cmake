# Builds TARGET in BUILD_DIR, keeping going past failures. Passes only when
# all EXPECTED probe sources fail and every error is the platform's guard
# (each probe source includes one platform header).
execute_process(
  COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET} -- -k 0
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0)
  message(FATAL_ERROR "${TARGET} built: a platform header is reachable without the guard")
endif()
string(REGEX MATCHALL "FAILED: [^\n]*" failed "${output}")
list(LENGTH failed failed_count)
if(NOT failed_count EQUAL EXPECTED)
  message(FATAL_ERROR "${failed_count} of ${EXPECTED} probes failed:\n${output}")
endif()
string(REGEX MATCHALL "error: [^\n]*" errors "${output}")
foreach(error IN LISTS errors)
  if(NOT error MATCHES "platform header included outside the platform layer")
    message(FATAL_ERROR "a probe failed for another reason: ${error}\n${output}")
  endif()
endforeach()
