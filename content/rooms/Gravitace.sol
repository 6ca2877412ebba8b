_^>>vvvvv_>>>>>>vvv^^>>>>v<>_^^^^>>>>>>>^>vvvvvv
