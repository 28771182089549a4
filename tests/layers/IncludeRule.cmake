# Checks the layer rule for one library: in the include context its own files compile with, a
# header of its own layer is found and compiles, and the headers of the layers above are not found.
# Run by CTest as: cmake -DCOMPILER=... -DINCLUDES=a|b|... -DIMPLICIT=a|b|... -DOWN=header
#   -DABOVE=h1|h2|... -DWORK=dir -P IncludeRule.cmake
cmake_minimum_required(VERSION 3.25)

foreach(var COMPILER INCLUDES OWN ABOVE WORK)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
    message(FATAL_ERROR "IncludeRule.cmake needs -D${var}=...")
  endif()
endforeach()

string(REPLACE "|" ";" includes "${INCLUDES}")
string(REPLACE "|" ";" above "${ABOVE}")
set(flags -std=c++20 -fPIC -fsyntax-only)
# The compiler's own directories are left out, as CMake leaves them out of its compile lines: a
# package's /usr/include given again would hide the standard library's wrappers around it.
string(REPLACE "|" ";" implicit "${IMPLICIT}")
foreach(dir IN LISTS includes)
  if(NOT dir IN_LIST implicit)
    list(APPEND flags "-I${dir}")
  endif()
endforeach()
file(MAKE_DIRECTORY "${WORK}")

# Compiles a file that includes only HEADER; sets <result>_ok and <result>_output.
function(compile_include header result)
  string(MAKE_C_IDENTIFIER "${header}" name)
  set(file "${WORK}/${name}.cpp")
  file(WRITE "${file}" "#include \"${header}\"\n")
  execute_process(COMMAND "${COMPILER}" ${flags} "${file}"
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(code EQUAL 0)
    set(${result}_ok TRUE PARENT_SCOPE)
  else()
    set(${result}_ok FALSE PARENT_SCOPE)
  endif()
  set(${result}_output "${out}" PARENT_SCOPE)
endfunction()

compile_include("${OWN}" own)
if(NOT own_ok)
  message(FATAL_ERROR "${OWN} does not compile in this include context:\n${own_output}")
endif()

set(failures "")
foreach(header IN LISTS above)
  compile_include("${header}" up)
  string(REGEX REPLACE "([][+.*()^$?])" "\\\\\\1" pattern "${header}")
  if(up_ok)
    list(APPEND failures "${header} compiles")
  elseif(NOT up_output MATCHES "${pattern}['\"]?:? (No such file or directory|file not found)")
    list(APPEND failures "${header} fails for another reason than not being found:\n${up_output}")
  endif()
endforeach()
if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "A higher layer's header is visible here:\n${text}")
endif()
message(STATUS "${OWN} is found; not found: ${ABOVE}")
