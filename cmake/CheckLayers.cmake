# Checks that no source file includes a header of a layer above its own:
#   VLib/core < VLib/net < VLib/gui, and in the application
#   common < brewing < records < recipe < tools < document < editor, cloud
#   < the gui/ halves (records/gui, document/gui, tools/gui, editor/gui) < shell.
# Inside the document's library its concept folders are ordered too:
#   storage < exchange < options < addons < commands < the document's core
# (the files of document/ itself), so that no chapter reaches back into the
# document or into a chapter that builds on it.
# Headless code (VLib/core and every application folder but gui/ and shell/)
# includes no header of VLib/gui and no GUI header of wxWidgets.
# Run as: cmake -DROOT=<source dir> -DSTAMP=<file> -P CheckLayers.cmake

set(model_ranks common 1 brewing 2 records 3 recipe 4 tools 5 document 6 editor 7 cloud 7)
set(document_folder_ranks storage 1 exchange 2 options 3 addons 4 commands 5)
set(document_core_rank 9)
# wxWidgets headers that headless code may include: wx base only. Add a base
# header here when headless code needs it.
set(wx_base_headers
  wx/arrstr.h wx/buffer.h wx/convauto.h wx/datetime.h wx/defs.h wx/dir.h wx/dynarray.h
  wx/ffile.h wx/file.h wx/filefn.h wx/filename.h wx/hashmap.h wx/log.h wx/mstream.h
  wx/regex.h wx/sstream.h wx/stdpaths.h wx/stream.h wx/strconv.h wx/string.h wx/textfile.h
  wx/tokenzr.h wx/txtstrm.h wx/uri.h wx/utils.h wx/wfstream.h wx/wxcrt.h)

# document_rank_of(<path> <out rank>): the rank of a file of the document's
# library among its folders, or -1 for a file outside that library.
function(document_rank_of path out_rank)
  set(rank -1)
  if(path MATCHES "^Zymora2/document/([^/]+)/")
    list(FIND document_folder_ranks ${CMAKE_MATCH_1} index)
    if(index GREATER -1)
      math(EXPR value_index "${index} + 1")
      list(GET document_folder_ranks ${value_index} rank)
    elseif(NOT CMAKE_MATCH_1 STREQUAL "gui")
      message(FATAL_ERROR "${path}: a folder of document/ the layer check does not know (list it in document_folder_ranks)")
    endif()
  elseif(path MATCHES "^Zymora2/document/[^/]+$")
    set(rank ${document_core_rank})
  endif()
  set(${out_rank} ${rank} PARENT_SCOPE)
endfunction()

# rank_of(<path> <out rank> <out headless>): the layer of a file, or -1 when it
# belongs to none.
function(rank_of path out_rank out_headless)
  set(rank -1)
  set(headless FALSE)
  if(path MATCHES "^VLib/core/")
    set(rank 0)
    set(headless TRUE)
  elseif(path MATCHES "^VLib/VLib.h$")
    set(rank 0)
    set(headless TRUE)
  elseif(path MATCHES "^VLib/net/")
    set(rank 1)
    set(headless TRUE)
  elseif(path MATCHES "^VLib/gui/")
    set(rank 10)
  elseif(path MATCHES "^Zymora2/shell/")
    set(rank 30)
  elseif(path MATCHES "^Zymora2/[^/]+/gui/")
    set(rank 20)
  elseif(path MATCHES "^Zymora2/([^/]+)/")
    list(FIND model_ranks ${CMAKE_MATCH_1} index)
    if(index GREATER -1)
      math(EXPR value_index "${index} + 1")
      list(GET model_ranks ${value_index} model_rank)
      math(EXPR rank "10 + ${model_rank}")
      set(headless TRUE)
    endif()
  endif()
  set(${out_rank} ${rank} PARENT_SCOPE)
  set(${out_headless} ${headless} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/VLib/*.h ${ROOT}/VLib/*.cpp
     ${ROOT}/Zymora2/*.h ${ROOT}/Zymora2/*.cpp)
set(problems)
foreach(file ${sources})
  rank_of(${file} rank headless)
  if(rank EQUAL -1)
    list(APPEND problems "${file}: in no known layer (list its folder in cmake/CheckLayers.cmake)")
    continue()
  endif()
  file(STRINGS ${ROOT}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line ${includes})
    if(NOT line MATCHES "#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
      continue()
    endif()
    set(target ${CMAKE_MATCH_1})
    if(target MATCHES "^wx/")
      if(headless)
        list(FIND wx_base_headers ${target} allowed)
        if(allowed EQUAL -1)
          list(APPEND problems "${file}: headless code includes the GUI header <${target}>")
        endif()
      endif()
      continue()
    endif()
    if(NOT target MATCHES "^(VLib|Zymora2)/")
      continue()
    endif()
    rank_of(${target} target_rank target_headless)
    string(REGEX MATCH "^Zymora2/[^/]+/" own_folder ${file})
    string(REGEX MATCH "^Zymora2/[^/]+/" target_folder ${target})
    if(target MATCHES "^VLib/gui/" AND headless)
      list(APPEND problems "${file}: headless code includes ${target}")
    elseif(target_rank GREATER rank)
      list(APPEND problems "${file}: includes ${target} of a layer above its own")
    elseif(target_rank EQUAL 17 AND rank EQUAL 17 AND NOT own_folder STREQUAL target_folder)
      list(APPEND problems "${file}: includes ${target} of a neighbouring layer")
    else()
      document_rank_of(${file} own_document_rank)
      document_rank_of(${target} target_document_rank)
      if(own_document_rank GREATER -1 AND target_document_rank GREATER own_document_rank)
        list(APPEND problems "${file}: includes ${target} of a document folder above its own")
      endif()
    endif()
  endforeach()
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "Layering: a file includes what its layer may not:\n  ${text}")
endif()
if(STAMP)
  file(WRITE ${STAMP} "ok\n")
endif()
