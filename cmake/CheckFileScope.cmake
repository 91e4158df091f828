# Checks that the .cpp files of each target keep to themselves, so that they build alike compiled
# alone (dev, release) and eight to a unit (VARNEX_UNITY, the ci preset), where each file sees
# whatever the files before it in its unit declared:
# - a name declared at file scope (in an anonymous namespace, static, a namespace-scope constant,
#   type, enumerator, alias or using declaration) is declared by no other file of the target: in
#   one unit two such names are a redefinition, or two functions that overload each other where
#   each file meant its own. The same alias or using declaration, word for word, names the same
#   thing: it may repeat;
# - no `using namespace` at namespace scope: it would reach the files after it (qualify the names,
#   write the using in the function, or put the file's code in the namespace itself);
# - a macro a .cpp file defines, it undefines again;
# - a file that uses, unqualified, a name another file of the target declares at file scope, or the
#   class of a header (named after it, with or without a C) that only other files include, and
#   that neither it nor its own headers declare or mention (nor, for a name another file brings in
#   by a using declaration, a namespace it opens), may build in a unit only through a file before
#   it: it is compiled alone (-fsyntax-only) to be sure. Standard and Qt headers are not followed.
# The code's layout is relied on: namespace bodies are not indented, function and class bodies are.
# It reads text, not C++, and misses: a file's own name that a header only other files include
# also declares; a name of another file used first as `Name{...}` or `Name = ...` (taken for the
# file's own); a name any of the file's own headers mentions (a member's too, taken as declared
# there); an enum whose "{", or a static whose name, stands on the next line. A build of the dev
# preset (no unity) shows what it misses.
# Run by CTest: cmake -DROOT=<source dir> -DTARGETS=<file of "target:source,source..." lines>
#   [-DCOMPILER=<c++ compiler> -DFLAGS=<folder of <target>.flags>] -P CheckFileScope.cmake

cmake_minimum_required(VERSION 3.25)
if(NOT ROOT OR NOT TARGETS)
  message(FATAL_ERROR "CheckFileScope: pass -DROOT=<source dir> -DTARGETS=<list file>")
endif()

string(ASCII 1 semicolon)
set(faults "")

# The lines of <file> in <out>, with string and character literals, comments and attributes
# removed, "[" and "]" read as "(" and ")" and ";" as ${semicolon} (CMake lists split on those).
function(code_lines file out)
  file(READ ${file} text)
  string(REPLACE ";" "${semicolon}" text "${text}")
  string(REGEX REPLACE "\\[\\[[^]\n]*\\]\\] *" "" text "${text}")
  string(REPLACE "[" "(" text "${text}")
  string(REPLACE "]" ")" text "${text}")
  string(REGEX REPLACE "R\"\\(([^\n]*)\\)\"" "\"\"" text "${text}")
  string(REGEX REPLACE "\"([^\"\\\\\n]|\\\\.)*\"" "\"\"" text "${text}")
  string(REGEX REPLACE "'([^'\\\\\n]|\\\\.)*'" "''" text "${text}")
  string(REGEX REPLACE "/\\*[^*]*\\*/" "" text "${text}")
  string(REGEX REPLACE "//[^\n]*" "" text "${text}")
  string(REPLACE "\n" ";" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The name a declaration line at namespace scope introduces into <out>, empty when the line
# declares none of file scope (a definition of a member or of a function of a header, a macro);
# for an alias (of a type or namespace) "<name>=<line>", for a using declaration
# "<name>=<namespace>:<line>" (the same line may repeat in two files).
function(declared_name line local out)
  set(name "")
  set(text "${line}")
  string(REGEX REPLACE "^template *<[^>]*>+ *" "" line "${line}")
  foreach(pass RANGE 3)
    string(REGEX REPLACE "<[^<>]*>" "" line "${line}")
  endforeach()
  if(line MATCHES "^(struct|class|union|enum class|enum struct|enum) +([A-Za-z_][A-Za-z0-9_]*)" AND
     NOT line MATCHES "^[^{]*${semicolon}")   # not a declaration only
    set(name ${CMAKE_MATCH_2})
  elseif(line MATCHES "^(using|namespace) +([A-Za-z_][A-Za-z0-9_]*) *=")
    string(MAKE_C_IDENTIFIER "${text}" text)
    set(name "${CMAKE_MATCH_2}=${text}")
  elseif(line MATCHES "^using +([A-Za-z0-9_:]*::)?([A-Za-z_][A-Za-z0-9_]*)::([A-Za-z_][A-Za-z0-9_]*) *${semicolon}")
    string(MAKE_C_IDENTIFIER "${text}" text)
    set(name "${CMAKE_MATCH_3}=${CMAKE_MATCH_2}:${text}")
  elseif(line MATCHES "^([^(={${semicolon}]*[^A-Za-z0-9_:(={${semicolon}])?([A-Za-z_][A-Za-z0-9_]*) *([(={${semicolon}])")
    set(name ${CMAKE_MATCH_2})
    set(opener ${CMAKE_MATCH_3})
    set(head "${CMAKE_MATCH_1}")
    # Outside an anonymous namespace only what is file-local by its declaration counts: static
    # functions and variables, constants, types and aliases; other functions are the program's.
    if(NOT local AND NOT head MATCHES "(^| )static " AND
       (opener STREQUAL "(" OR NOT head MATCHES "(^| )(const|constexpr) "))
      set(name "")
    endif()
    # An all-capitals name before "(" is a macro's call; before "=" or "{" it is declared.
    if((name MATCHES "^[A-Z0-9_]+$" AND opener STREQUAL "(") OR name MATCHES "^(operator|namespace|extern|return)$")
      set(name "")
    endif()
  endif()
  set(${out} "${name}" PARENT_SCOPE)
endfunction()

# The headers of the source tree that <file> includes, directly or through other headers.
function(header_closure file out)
  string(MAKE_C_IDENTIFIER "${file}" key)
  get_property(known GLOBAL PROPERTY closure_${key} SET)
  if(known)
    get_property(closure GLOBAL PROPERTY closure_${key})
    set(${out} "${closure}" PARENT_SCOPE)
    return()
  endif()
  set_property(GLOBAL PROPERTY closure_${key} "")
  get_filename_component(dir ${file} DIRECTORY)
  file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\\.h\"")
  set(closure "")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE ".*\"([^\"]+)\".*" "\\1" name "${line}")
    foreach(candidate IN ITEMS ${dir}/${name} ${ROOT}/${name})
      if(EXISTS ${candidate})
        header_closure(${candidate} below)
        list(APPEND closure ${candidate} ${below})
        break()
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES closure)
  set_property(GLOBAL PROPERTY closure_${key} "${closure}")
  set(${out} "${closure}" PARENT_SCOPE)
endfunction()

# The code of <header> (as code_lines reads it), read once.
function(header_code header out)
  string(MAKE_C_IDENTIFIER "${header}" key)
  get_property(known GLOBAL PROPERTY code_${key} SET)
  if(NOT known)
    code_lines(${header} lines)
    set_property(GLOBAL PROPERTY code_${key} " ${lines} ")
  endif()
  get_property(code GLOBAL PROPERTY code_${key})
  set(${out} "${code}" PARENT_SCOPE)
endfunction()

# Of the names in <names>, those none of <headers> mentions, into <out>.
function(unmentioned names headers out)
  foreach(header IN LISTS headers)
    if(NOT names)
      break()
    endif()
    header_code(${header} code)
    foreach(name IN LISTS names)
      if(code MATCHES "[^A-Za-z0-9_]${name}[^A-Za-z0-9_]")
        list(REMOVE_ITEM names ${name})
      endif()
    endforeach()
  endforeach()
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

# Checks one source file: the names it declares at file scope go to <names_out>, the names it uses
# to <used_out>, the namespaces whose names it may use unqualified (it opens them, or uses them in a
# function) to <opened_out>; its using directives at namespace scope and unbalanced macros are
# faults.
function(check_file file names_out used_out opened_out)
  code_lines(${file} lines)
  string(REGEX MATCHALL "namespace +[A-Za-z0-9_:]+ *{|using +namespace +[A-Za-z0-9_:]+" opened "${lines}")
  list(TRANSFORM opened REPLACE "^.*[ :]([A-Za-z0-9_]+) *{?$" "\\1")
  set(${opened_out} "${opened}" PARENT_SCOPE)
  # Names used unqualified: not after ".", "->" or "::".
  string(REGEX MATCHALL "(^|[^.:>A-Za-z0-9_])[A-Za-z_][A-Za-z0-9_]*" used "${lines}")
  list(TRANSFORM used REPLACE "^[^A-Za-z_]" "")
  list(REMOVE_DUPLICATES used)
  # Less what it declares itself in any scope (a type, alias or variable of a function).
  string(REGEX MATCHALL "(struct|class|union|enum|using|namespace) +[A-Za-z_][A-Za-z0-9_]*|[A-Za-z_][A-Za-z0-9_]* *(=[^=]|{)"
         local "${lines}")
  list(TRANSFORM local REPLACE "^(struct|class|union|enum|using|namespace) +|[ ={][^A-Za-z0-9_]*$|[ ]*[={].*$" "")
  if(local)
    list(REMOVE_ITEM used ${local})
  endif()
  set(${used_out} "${used}" PARENT_SCOPE)
  set(stack "")   # per open brace: n(amed namespace), a(nonymous namespace), e(num), o(ther)
  set(names "")
  set(defined "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^#[ \t]*define[ \t]+([A-Za-z_][A-Za-z0-9_]*)")
      list(APPEND defined ${CMAKE_MATCH_1})
    elseif(line MATCHES "^#[ \t]*undef[ \t]+([A-Za-z_][A-Za-z0-9_]*)")
      list(REMOVE_ITEM defined ${CMAKE_MATCH_1})
    endif()
    string(REGEX MATCHALL "[{}]" braces "${line}")
    # The enumerators of an unscoped enum at namespace scope are names at file scope too.
    if(stack MATCHES "e$" OR (NOT stack MATCHES "[oe]" AND line MATCHES "^enum( +[A-Za-z_][A-Za-z0-9_]*)?( *:[^{]*)? *{"))
      string(REGEX REPLACE "^[^{]*{" "" body "${line}")
      string(REGEX MATCHALL "(^|,)[ \t]*[A-Za-z_][A-Za-z0-9_]*" enumerators "${body}")
      list(TRANSFORM enumerators REPLACE "^[, \t]+" "")
      list(APPEND names ${enumerators})
    endif()
    if(NOT stack MATCHES "[oe]" AND line MATCHES "^[A-Za-z_]")
      set(local OFF)
      if(stack MATCHES "a")
        set(local ON)
      endif()
      if(line MATCHES "^using +namespace ")
        list(APPEND faults "${file}: '${line}' at namespace scope reaches the files after it in a unity build")
      elseif(NOT line MATCHES "^namespace[^=]*$")
        declared_name("${line}" ${local} name)
        if(name)
          list(APPEND names ${name})
        endif()
      endif()
    endif()
    foreach(brace IN LISTS braces)
      if(brace STREQUAL "{")
        if(line MATCHES "^namespace *{")
          list(APPEND stack a)
        elseif(line MATCHES "^(inline +)?namespace +[A-Za-z0-9_:]+ *{")
          list(APPEND stack n)
        elseif(line MATCHES "^enum( +[A-Za-z_][A-Za-z0-9_]*)?( *:[^{]*)? *{" AND NOT stack MATCHES "[oe]")
          list(APPEND stack e)
        else()
          list(APPEND stack o)
        endif()
      elseif(stack)
        list(POP_BACK stack)
      endif()
    endforeach()
  endforeach()
  foreach(macro IN LISTS defined)
    list(APPEND faults "${file}: macro ${macro} is not undefined at the file's end: it reaches the files after it in a unity build")
  endforeach()
  list(REMOVE_DUPLICATES names)
  set(${names_out} "${names}" PARENT_SCOPE)
  set(faults "${faults}" PARENT_SCOPE)
endfunction()

# Compiles <file> of <target> alone; a failure is a fault naming <why>.
function(compile_alone target file why)
  if(NOT COMPILER)
    return()
  endif()
  execute_process(COMMAND ${COMPILER} -std=c++20 -fPIC -fsyntax-only -w @${FLAGS}/${target}.flags ${file}
                  RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET)
  if(NOT result EQUAL 0)
    string(REGEX MATCH "[^\n]*error[^\n]*" first "${errors}")
    list(APPEND faults "${file}: does not compile alone (it names ${why}, of another file of ${target}): ${first}")
  endif()
  set(faults "${faults}" PARENT_SCOPE)
endfunction()

set(compiled 0)
file(STRINGS ${TARGETS} entries)
foreach(entry IN LISTS entries)
  string(REGEX REPLACE ":.*" "" target "${entry}")
  string(REGEX REPLACE "^[^:]*:" "" sources "${entry}")
  string(REPLACE "," ";" sources "${sources}")
  list(LENGTH sources count)
  if(count LESS 2)
    continue()
  endif()
  # Each file's names at file scope and the classes of the headers it includes (own_<index>); what
  # any file of the target declares or includes (shared_<name>).
  set(shared "")
  set(index 0)
  foreach(source IN LISTS sources)
    check_file(${source} names used_${index} opened_${index})
    set(own_${index} "")
    foreach(declared IN LISTS names)
      string(REGEX REPLACE "=.*" "" name "${declared}")
      list(APPEND own_${index} ${name})
      if(DEFINED owner_${name} AND NOT (declared MATCHES "=" AND declared STREQUAL "${as_${name}}"))
        list(APPEND faults "${target}: '${name}' is declared at file scope in ${owner_${name}} and ${source}")
      elseif(NOT DEFINED owner_${name})
        set(owner_${name} ${source})
        set(as_${name} "${declared}")
        if(declared MATCHES "^[^=]*=([A-Za-z0-9_]+):")
          set(via_${name} ${CMAKE_MATCH_1})
        endif()
      endif()
    endforeach()
    header_closure(${source} headers_${index})
    foreach(header IN LISTS headers_${index})
      get_filename_component(name ${header} NAME_WE)
      list(APPEND own_${index} ${name} C${name})   # Part.h declares CPart or Part
    endforeach()
    foreach(name IN LISTS own_${index})
      set(shared_${name} 1)
      list(APPEND shared ${name})
    endforeach()
    math(EXPR index "${index} + 1")
  endforeach()
  # A file that names what only others declare or include is compiled alone.
  set(index 0)
  foreach(source IN LISTS sources)
    foreach(name IN LISTS own_${index})
      set(mine_${name} 1)
    endforeach()
    set(foreign "")
    foreach(name IN LISTS used_${index})
      if(shared_${name} AND NOT mine_${name})
        list(APPEND foreign ${name})
      endif()
    endforeach()
    foreach(name IN LISTS own_${index})
      unset(mine_${name})
    endforeach()
    # What a header of its own mentions, the file may well have from there (the compiler decides),
    # unless another file brings it in by a using declaration from a namespace this file does not
    # open.
    set(brought "")
    foreach(name IN LISTS foreign)
      if(DEFINED via_${name} AND NOT via_${name} IN_LIST opened_${index})
        list(APPEND brought ${name})
      endif()
    endforeach()
    unmentioned("${foreign}" "${headers_${index}}" foreign)
    list(APPEND foreign ${brought})
    list(REMOVE_DUPLICATES foreign)
    if(foreign)
      list(JOIN foreign ", " why)
      compile_alone(${target} ${source} "${why}")
      if(COMPILER)
        math(EXPR compiled "${compiled} + 1")
      endif()
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
  foreach(name IN LISTS shared)
    unset(shared_${name})
    unset(owner_${name})
    unset(as_${name})
    unset(via_${name})
  endforeach()
endforeach()

if(faults)
  list(REMOVE_DUPLICATES faults)
  string(REPLACE "${semicolon}" "\\;" faults "${faults}")
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "File-scope faults:\n  ${text}")
endif()
message(STATUS "File scope: no file of a target declares a name at file scope another declares, "
               "no using directive or macro reaches the next file; ${compiled} files compiled alone")
