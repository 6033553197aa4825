# The libraries opened on first use, from one table (engine/ondemand/libraries.txt): for each
# library, a source ${CMAKE_BINARY_DIR}/ondemand/<Name>.cpp defining every function listed as
# a stub that jumps through a slot, the slots and the lookups that fill them when the library
# opens (engine/ondemand/OnDemandLibrary.h); OnDemandLibraries.h beside them names each
# library's OnDemandLibrary. Sets PLAYROOM_ON_DEMAND_PACKAGES (the Debian packages the
# libraries come in) and, for each library, PLAYROOM_ON_DEMAND_<Name>_SOURCE.
#
# A stub is a few instructions: it jumps straight to the library's function once the slot is
# filled, and any call (variadic ones too) passes through with its registers and stack as the
# caller left them. They are written for x86-64; elsewhere the libraries are linked as usual
# (PLAYROOM_ON_DEMAND_STUBS is OFF) and load at start.
set(table ${CMAKE_SOURCE_DIR}/engine/ondemand/libraries.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
set(PLAYROOM_ON_DEMAND_DIR ${CMAKE_BINARY_DIR}/ondemand)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
  set(PLAYROOM_ON_DEMAND_STUBS ON)
else()
  set(PLAYROOM_ON_DEMAND_STUBS OFF)
endif()

# Writes `content` to `file` only when it differs, so a configure rebuilds nothing unchanged.
function(playroom_write_if_changed file content)
  file(WRITE ${file}.new "${content}")
  configure_file(${file}.new ${file} COPYONLY)
  file(REMOVE ${file}.new)
endfunction()

function(playroom_on_demand_source name soname functions out)
  list(LENGTH functions count)
  set(names "")
  set(stubs "")
  set(index 0)
  foreach(fn IN LISTS functions)
    string(APPEND names "    \"${fn}\",\n")
    math(EXPR offset "${index} * 8")
    string(APPEND stubs "
    .globl ${fn}
    .type ${fn}, @function
    .p2align 4
${fn}:
    movq playroom_ondemand_${name}_slots+${offset}(%rip), %r11
    testq %r11, %r11
    jz 1f
    jmp *%r11
1:  call playroom_ondemand_${name}_resolve
    jmp *playroom_ondemand_${name}_slots+${offset}(%rip)
    .size ${fn}, .-${fn}
")
    math(EXPR index "${index} + 1")
  endforeach()
  set(save "")
  set(restore "")
  foreach(i RANGE 7)
    math(EXPR at "${i} * 16")
    string(APPEND save "    movdqu %xmm${i}, ${at}(%rsp)\n")
    string(APPEND restore "    movdqu ${at}(%rsp), %xmm${i}\n")
  endforeach()
  set(source "// Made by cmake/OnDemand.cmake from engine/ondemand/libraries.txt.
#include \"OnDemandLibraries.h\"

namespace {
const char* const names[] = {
${names}};
}  // namespace

extern \"C\" {
__attribute__((visibility(\"hidden\"))) void* playroom_ondemand_${name}_slots[${count}];
__attribute__((visibility(\"hidden\"))) void playroom_ondemand_${name}_open() {
    engine::ondemand::library${name}().open();
}
}

engine::ondemand::OnDemandLibrary& engine::ondemand::library${name}() {
    static OnDemandLibrary library(\"${soname}\", names, playroom_ondemand_${name}_slots, ${count});
    return library;
}
")
  if(PLAYROOM_ON_DEMAND_STUBS)
    # The first call of any function opens the library, its argument registers kept (the
    # integer ones, %al for a variadic call, the vector ones), then goes on as later ones do.
    string(APPEND source "
asm(R\"(
    .text
    .p2align 4
    .type playroom_ondemand_${name}_resolve, @function
playroom_ondemand_${name}_resolve:
    pushq %rdi
    pushq %rsi
    pushq %rdx
    pushq %rcx
    pushq %r8
    pushq %r9
    pushq %rax
    subq $136, %rsp
${save}    call playroom_ondemand_${name}_open
${restore}    addq $136, %rsp
    popq %rax
    popq %r9
    popq %r8
    popq %rcx
    popq %rdx
    popq %rsi
    popq %rdi
    ret
    .size playroom_ondemand_${name}_resolve, .-playroom_ondemand_${name}_resolve
${stubs})\");
")
  endif()
  playroom_write_if_changed(${out} "${source}")
endfunction()

file(STRINGS ${table} lines)
set(PLAYROOM_ON_DEMAND_PACKAGES "")
set(libraries "")
set(current "")
foreach(line IN LISTS lines)
  if(line MATCHES "^[ \t]*(#|$)")
    continue()
  elseif(line MATCHES "^library[ \t]+([A-Za-z0-9]+)[ \t]+([^ \t]+)[ \t]+(.+)$")
    set(current ${CMAKE_MATCH_1})
    list(APPEND libraries ${current})
    set(soname_${current} ${CMAKE_MATCH_2})
    set(functions_${current} "")
    string(STRIP "${CMAKE_MATCH_3}" package)
    list(APPEND PLAYROOM_ON_DEMAND_PACKAGES "${package}")
  elseif(line MATCHES "^([A-Za-z_][A-Za-z0-9_]*)$" AND current)
    list(APPEND functions_${current} ${CMAKE_MATCH_1})
  else()
    message(FATAL_ERROR "${table}: cannot read the line \"${line}\"")
  endif()
endforeach()

set(header "// Made by cmake/OnDemand.cmake from engine/ondemand/libraries.txt.
#pragma once
#include <vector>

#include \"OnDemandLibrary.h\"

namespace engine::ondemand {
")
set(all "")
foreach(name IN LISTS libraries)
  string(APPEND header "OnDemandLibrary& library${name}();  // ${soname_${name}}\n")
  list(APPEND all "&library${name}()")
  set(PLAYROOM_ON_DEMAND_${name}_SOURCE ${PLAYROOM_ON_DEMAND_DIR}/${name}.cpp)
  playroom_on_demand_source(${name} ${soname_${name}} "${functions_${name}}" ${PLAYROOM_ON_DEMAND_${name}_SOURCE})
endforeach()
list(JOIN all ", " all)
string(APPEND header "
inline std::vector<OnDemandLibrary*> onDemandLibraries() { return {${all}}; }

}  // namespace engine::ondemand
")
playroom_write_if_changed(${PLAYROOM_ON_DEMAND_DIR}/OnDemandLibraries.h "${header}")
