# Copies every file of SRC into DST that DST does not hold yet: files the player or the
# program may change (kenoURL.txt) are shipped once and never overwritten by a rebuild.
file(GLOB files RELATIVE ${SRC} ${SRC}/*)
foreach(f ${files})
  if(NOT EXISTS ${DST}/${f})
    file(COPY ${SRC}/${f} DESTINATION ${DST})
  endif()
endforeach()
