# cmake -DOBJDUMP=<objdump> -DIMAGES=<exe;...> -P no_seh_frames.cmake
# An image marked NO_SEH must not register frame-based exception handlers: on
# x86 that means code touching fs:[0], the head of the thread's handler chain.
# Fails, listing the instructions, when the disassembly of an image has any.
foreach(image IN LISTS IMAGES)
  execute_process(COMMAND ${OBJDUMP} -d --no-show-raw-insn ${image}
    OUTPUT_VARIABLE code RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} failed on ${image}")
  endif()
  string(REGEX MATCHALL "[^\n]*%fs:0x0(,[^\n]*)?\n" hits "${code}")
  if(hits)
    list(JOIN hits "" hits)
    message(FATAL_ERROR "${image} accesses fs:[0]:\n${hits}")
  endif()
  message(STATUS "${image}: no access to fs:[0]")
endforeach()
