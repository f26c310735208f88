# Sourced by the scripts that build: whether the current user can build in a folder.
# A folder can be built in when it can be created, or when it and everything in it is writable:
# a build folder made by root cannot be used by anyone else.
build_folder_usable() {
  local folder=$1
  if [[ -e $folder ]]; then
    [[ -d $folder && -w $folder && -z $(find "$folder" ! -writable -print -quit 2>/dev/null) ]]
  else
    [[ -w $(dirname "$folder") ]]
  fi
}
