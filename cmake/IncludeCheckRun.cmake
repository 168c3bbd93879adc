# Run by the build (cmake -P): fails when a source includes a header by a
# path that climbs with "../", naming the file and the line, and touches the
# stamp when none does.
#   -DSOURCES=<file naming one source per line> -DROOT=<source root> -DSTAMP=<stamp file>
set(climbing "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*/)?\\.\\./")

file(STRINGS ${SOURCES} sources)
set(found FALSE)
foreach(source IN LISTS sources)
  file(STRINGS ${source} hits REGEX "${climbing}")
  if(NOT hits)
    continue()
  endif()
  # file(STRINGS) skips empty lines, so the numbers come from the whole text,
  # made a list of its lines: the characters a list gives meaning to are
  # replaced first.
  file(READ ${source} text)
  string(REGEX REPLACE "[][;\\\\]" "_" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "${climbing}")
      file(RELATIVE_PATH name ${ROOT} ${source})
      string(STRIP "${line}" line)
      message(NOTICE "${name}:${number}: ${line}: an include climbs with \"../\"; name the header from an include root")
      set(found TRUE)
    endif()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "Includes that climb with \"../\" (above)")
endif()
file(TOUCH ${STAMP})
